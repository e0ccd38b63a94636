// The production clock's timers in real time: waits longer than one Qt timer can hold.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtGlobal>
#include <vector>

#include "platform/clock.h"
#include "platform/qt_timer.h"
#include "support/wait_until.h"

using namespace orvanta;
using namespace std::chrono_literals;
using orvanta::testing::waitUntil;

namespace {

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
QStringList qtWarnings;

void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtWarnings << message;
}

TEST(QtTimer, ADelayBeyondOneQtTimerIsAcceptedAndNotFiredEarly) {
    qtWarnings.clear();
    const auto previous = qInstallMessageHandler(collectWarning);
    SystemClock clock;
    bool fired = false;
    // 25 days are 2,160,000,000 ms, above the 2,147,483,647 that a signed 32-bit interval can
    // hold. An overflow could fire at once or make Qt print a warning, so both are checked.
    const auto timer = clock.after(std::chrono::days(25), [&] { fired = true; });
    const auto ticker = clock.every(std::chrono::days(30), [&] { fired = true; });
    // The condition is never true, so this just runs the event loop for 100 ms.
    waitUntil([] { return false; }, 100ms);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join('\n').toStdString();
}

TEST(QtTimer, LongWaitsAreTakenInStepsTowardsTheirDeadline) {
    QElapsedTimer elapsed;
    elapsed.start();
    std::vector<qint64> once, ticks;
    // With steps of 20 ms, 130 ms take six full steps and one of 10; the callback must run once at
    // the end and not after each step.
    const auto timer = startQtTimer(
        130ms, false, [&] { once.push_back(elapsed.elapsed()); }, 20ms);
    // Declared before it is assigned, so that the callback can refer to it and drop it.
    std::unique_ptr<Timer> ticker;
    ticker = startQtTimer(
        60ms, true,
        [&] {
            ticks.push_back(elapsed.elapsed());
            if (ticks.size() == 3)
                ticker.reset();  // dropped from inside its own callback
        },
        25ms);
    ASSERT_TRUE(waitUntil([&] { return !once.empty() && ticks.size() == 3; }));
    // Long enough for two more ticks of 60 ms, which would show up if dropping the ticker had not
    // stopped it.
    waitUntil([] { return false; }, 150ms);

    ASSERT_EQ(once.size(), 1u);
    EXPECT_GE(once[0], 130);
    ASSERT_EQ(ticks.size(), 3u);
    for (size_t at = 0; at < ticks.size(); ++at)
        EXPECT_GE(ticks[at], qint64(60 * (at + 1))) << "tick " << at;
}

}  // namespace
