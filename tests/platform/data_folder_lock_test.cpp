/*
 * Checks how DataFolderLock is handed from one holder to the next and what a waiter learns when it
 * gives up. The first lock is taken at once, a second acquire is left running as a coroutine, and
 * a manual clock then moves its waiting time, so ten seconds pass without real delay. The waiter's
 * outcome lands in one of two optionals, a lock or a DataFolderBusy.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QTemporaryDir>
#include <optional>

#include "platform/data_folder_lock.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    DataFolderLock take(const QString& program) {
        return runTask(DataFolderLock::acquire(_dir.path(), program, _clock));
    }

    // Starts a second acquire that runs while the test moves the clock.
    void startWaiting() {
        _waiting = acquireSecond();
        ManualClock::drain();
    }

    // Turns the outcome into state the test can check between clock steps. While both optionals
    // are empty, the acquire is still waiting.
    QCoro::Task<> acquireSecond() {
        try {
            _second.emplace(co_await DataFolderLock::acquire(_dir.path(), "waiter", _clock));
        } catch (const DataFolderBusy& busy) {
            _busy.emplace(busy);
        }
    }

    QTemporaryDir _dir;
    ManualClock _clock;
    std::optional<QCoro::Task<>> _waiting;
    std::optional<DataFolderLock> _second;
    std::optional<DataFolderBusy> _busy;
};

TEST_F(DataFolderLockTest, ASecondHolderWaitsUntilTheFirstLetsGo) {
    std::optional<DataFolderLock> first = take("first");
    startWaiting();
    _clock.advance(9s);
    EXPECT_FALSE(_second);
    first.reset();
    // Releasing the lock does not wake the waiter here; it takes the lock when the clock moves on.
    _clock.advance(50ms);
    EXPECT_TRUE(_second);
    EXPECT_FALSE(_busy);
}

TEST_F(DataFolderLockTest, AWaiterGivesUpAfterTenSecondsNamingTheHolder) {
    const DataFolderLock first = take("orvanta");
    startWaiting();
    // 9,950 ms is still within the limit; the next 50 ms reach exactly 10,000 and end the wait.
    _clock.advance(9950ms);
    EXPECT_FALSE(_busy);
    _clock.advance(50ms);
    ASSERT_TRUE(_busy);
    EXPECT_FALSE(_second);
    ASSERT_TRUE(_busy->holder());
    EXPECT_EQ(_busy->holder()->program, "orvanta");
    EXPECT_EQ(_busy->holder()->pid, ::getpid());
    EXPECT_EQ(_busy->what(), QString("the data folder %1 stayed locked: held by orvanta (pid %2)")
                                 .arg(_dir.path())
                                 .arg(::getpid())
                                 .toStdString());
}

// The first name is longer than the second, so overwriting without truncating would leave its tail
// behind "short".
TEST_F(DataFolderLockTest, EachHolderReplacesWhatTheLastOneWrote) {
    std::optional<DataFolderLock> first = take("a-much-longer-program-name");
    first.reset();
    const DataFolderLock second = take("short");
    startWaiting();
    _clock.advance(10s);
    ASSERT_TRUE(_busy && _busy->holder());
    EXPECT_EQ(_busy->holder()->program, "short");
}

}  // namespace
