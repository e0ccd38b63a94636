// New songs through the desktop's notifications, against a notification server of the test's own
// on a private bus.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QTemporaryDir>

#include "host/title_notifications.h"
#include "player/song_history.h"
#include "settings/app_settings.h"
#include "support/diagnostic_capture.h"
#include "support/manual_clock.h"
#include "support/private_session_bus.h"
#include "support/run_task.h"
#include "support/wait_until.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// What a desktop's notification daemon is on the bus, reading the body as markup.
class NotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString app;
        uint replaces;
        QString icon;
        QString summary;
        QString body;
    };

    // The object is registered before the name, so whoever sees the name on the bus finds
    // something to call behind it.
    explicit NotificationServer(QDBusConnection bus) : _bus(std::move(bus)) {
        _bus.registerObject("/org/freedesktop/Notifications", this,
                            QDBusConnection::ExportAllSlots);
        _bus.registerService("org.freedesktop.Notifications");
    }

    std::vector<Shown> shown;
    // While set, Notify is answered only by answerHeld(), as a busy server answers late.
    bool holdReplies = false;

    // The list is emptied before the replies go out, so a second call does not answer the same
    // message twice.
    void answerHeld() {
        for (const auto& [call, id] : std::exchange(_held, {}))
            _bus.send(call.createReply(id));
    }

public slots:
    // "body-markup" tells the sender that tags in the body are interpreted, which is why the
    // station name is expected with its angle brackets and ampersand escaped.
    QStringList GetCapabilities() { return {"body", "body-markup"}; }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        shown.push_back({app, replaces, icon, summary, body});
        // A replaced notification keeps its id. A new one gets 41 plus the count that includes it:
        // the first is 42, and a second that replaced nothing would be 43.
        const uint id = replaces ? replaces : 41 + uint(shown.size());
        if (holdReplies) {
            // Tells QtDBus not to send the return value below as the answer. The call is kept with
            // its id so that answerHeld() can reply to it later.
            setDelayedReply(true);
            _held.emplace_back(message(), id);
        }
        return id;
    }

private:
    QDBusConnection _bus;
    std::vector<std::pair<QDBusMessage, uint>> _held;
};

SongEntry song(const QString& title, const QString& station = "Radio <b>Test</b> & Co") {
    return SongEntry(QDateTime::currentDateTime(), "s", station, title);
}

class TitleNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        settings = runTask(AppSettings::open(dir.path()));
        settings->setNotifyTitles(true);
    }

    // The bus, the folder and the clock stand before what is built on them. The settings are
    // opened in SetUp, because that is a task which has to be run to its end.
    PrivateSessionBus bus;
    QTemporaryDir dir;
    ManualClock clock;
    SongHistory history{dir.filePath("history.json"), clock};
    std::unique_ptr<AppSettings> settings;
    bool windowActive = false;
    DiagnosticCapture console;
};

TEST_F(TitleNotificationsTest, EachNewSongReplacesTheLastWhileTheWindowIsNotActive) {
    NotificationServer server(bus.connect());
    TitleNotifications notifications(
        history, *settings, [this] { return windowActive; }, bus.connect());
    // A condition that is never true makes this a fixed wait with the event loop running. The test
    // has nothing to observe for this step, so the result is ignored.
    waitUntil([] { return false; }, std::chrono::milliseconds(200));  // the capabilities

    history.add(song("First"));
    ASSERT_TRUE(waitUntil([&] { return server.shown.size() == 1; }));
    waitUntil([] { return false; }, std::chrono::milliseconds(200));  // its id comes back
    history.add(song("First"));  // the same title again: no new song
    // The flag is set back before the event loop runs again, so the window's state has to be
    // looked at while the song is added. The same goes for the setting below.
    windowActive = true;
    history.add(song("Heard in the window"));
    windowActive = false;
    settings->setNotifyTitles(false);
    history.add(song("Setting off"));
    settings->setNotifyTitles(true);
    history.add(song("Second"));
    ASSERT_TRUE(waitUntil([&] { return server.shown.size() == 2; }));
    // Leaves time for a notification too many to arrive before the count is checked again.
    waitUntil([] { return false; }, std::chrono::milliseconds(200));

    ASSERT_EQ(server.shown.size(), 2u);
    EXPECT_EQ(server.shown[0].app, "Orvanta");
    // An id of 0 means a new notification that replaces none.
    EXPECT_EQ(server.shown[0].replaces, 0u);
    EXPECT_EQ(server.shown[0].icon, "works.orvanta.Orvanta");
    EXPECT_EQ(server.shown[0].summary, "First");
    EXPECT_EQ(server.shown[0].body, "Radio &lt;b&gt;Test&lt;/b&gt; &amp; Co");
    EXPECT_EQ(server.shown[1].summary, "Second");
    EXPECT_EQ(server.shown[1].replaces, 42u);
    EXPECT_TRUE(console.lines().isEmpty());
}

// The id a notification replaces is the server's answer to the one before: a song that comes
// before it waits for it, or two notifications stay open.
TEST_F(TitleNotificationsTest, ASongBeforeTheLastOnesAnswerWaitsForItAndReplacesThatOne) {
    NotificationServer server(bus.connect());
    server.holdReplies = true;
    TitleNotifications notifications(
        history, *settings, [] { return false; }, bus.connect());
    waitUntil([] { return false; }, std::chrono::milliseconds(200));  // the capabilities

    history.add(song("First"));
    ASSERT_TRUE(waitUntil([&] { return server.shown.size() == 1; }));
    history.add(song("Second"));
    history.add(song("Third"));  // takes the waiting one's place: it would replace it at once
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(server.shown.size(), 1u) << "sent before the answer to the first";

    // Switched off before the held answer goes out, so that the notification it releases is
    // answered at once.
    server.holdReplies = false;
    server.answerHeld();
    // At least two, not exactly two: a surplus notification then ends the wait and is caught by
    // the exact count below.
    ASSERT_TRUE(waitUntil([&] { return server.shown.size() >= 2; }));
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    ASSERT_EQ(server.shown.size(), 2u);
    EXPECT_EQ(server.shown[1].summary, "Third");
    EXPECT_EQ(server.shown[1].replaces, 42u);
}

TEST_F(TitleNotificationsTest, WithoutANotificationServerOneLineSaysSo) {
    // No NotificationServer is made in this test, so nobody on the private bus owns the name. Both
    // songs go unshown, yet one line in all is expected.
    TitleNotifications notifications(
        history, *settings, [] { return false; }, bus.connect());
    history.add(song("First"));
    history.add(song("Second"));
    EXPECT_TRUE(waitUntil([&] { return !console.lines().isEmpty(); }));
    // Gives a second line the time to appear before the lines are counted.
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines()[0].startsWith("[window] no desktop notifications: "));
}

}  // namespace

#include "title_notifications_test.moc"
