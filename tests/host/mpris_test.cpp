// The media controls as the desktop sees them: an MPRIS 2 player on a private session bus,
// driven by a real D-Bus client and by playerctl.

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "host/media_controls.h"
#include "host/mpris_client.h"
#include "host/mpris_service.h"
#include "support/files.h"
#include "support/private_session_bus.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/wait_until.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// `canPause` is `playing` unless given: a station plays with the time-shift on.
QVariantMap update(QString title, QString artist, QString art, bool playing, bool paused = false,
                   std::optional<bool> canPause = std::nullopt) {
    // An omitted `canPause` and an explicit false are kept apart. update("Radio", "", "", true)
    // carries canPause true, while update("Radio", "", "", true, false, false) carries false
    // although it plays, which is the station with the time-shift off.
    return {{"title", title},     {"artist", artist}, {"art", art},
            {"playing", playing}, {"paused", paused}, {"canPause", canPause.value_or(playing)}};
}

// Every PropertiesChanged the player sends, as the client receives it.
class ChangeRecorder : public QObject {
    Q_OBJECT

public:
    // The three arguments of one signal, in the order they arrive. A map nested in `changed`, such
    // as Metadata, may still be a QDBusArgument, so read it through asMap().
    struct Change {
        QString interface;
        QVariantMap changed;
        QStringList invalidated;
    };
    std::vector<Change> changes;

public slots:
    // SetUp connects this slot by its text, SLOT(record(QString, QVariantMap, QStringList)). A
    // changed parameter list here still compiles and fails at the connect when the tests run.
    void record(const QString& interface, const QVariantMap& changed,
                const QStringList& invalidated) {
        changes.push_back({interface, changed, invalidated});
    }
};

// The player and its client live in this one thread, so whatever waits for an answer has to keep
// the event loop running. A plain blocking wait would stop the player from answering.
class MprisTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(client.isConnected());
        // Stands in for the application: each call is noted as the method and its argument with a
        // space between, so a pressed play button becomes "button play". It never sends an update
        // back, so what the player shows changes only through apply().
        controls.setHandler([this](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            calls.push_back(method + " " + argument.toString());
            co_return QVariant();
        });
        // Made here and not in the member list, so the handler is in place before a client can
        // reach the player, and a test can destroy the player early with reset().
        service = std::make_unique<MprisService>(
            controls, settings, WindowActions{[this] { ++raised; }, [this] { ++quit; }},
            bus.connect());
        // The name is asked for without waiting: the window shows meanwhile.
        ASSERT_TRUE(waitUntil([this] { return !service->busName().isEmpty(); }));
        ASSERT_EQ(service->busName(), mprisName);
        // Subscribed once the name is owned and before a test applies its first update, so the
        // changes a test causes are all received.
        ASSERT_TRUE(client.connect(mprisName, "/org/mpris/MediaPlayer2",
                                   "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                   &recorder, SLOT(record(QString, QVariantMap, QStringList))));
    }

    void apply(const QVariant& argument) {
        EXPECT_EQ(runTask(controls.invoke("update", argument)), QVariant());
    }

    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        return player.call(interface, method, arguments);
    }
    QVariant property(const QString& interface, const QString& name) {
        return player.property(interface, name);
    }

    // The signals sent before a reply come before it: after a round trip and a few loop passes
    // (QtDBus hands a message on through more than one queued event) every one is recorded.
    void settle() {
        // Metadata or status would do equally well here: the value is thrown away, only the round
        // trip counts.
        property(mprisPlayer, "PlaybackStatus");
        // A fixed number of passes, because a test that expects no signal has no condition to wait
        // for.
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
    }

    // Runs playerctl against the private bus; its standard output, trimmed.
    QString playerctl(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(bus.environment());
        process.start("playerctl", QStringList{"--player=orvanta"} + arguments);
        // The event loop must run while playerctl does, since the player that answers it lives in
        // this thread. QProcess::waitForFinished() would leave playerctl without replies.
        EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Members are built from top to bottom and destroyed from bottom to top. The bus comes first
    // because `client` connects to it in its initialiser, `dir` stands before the settings kept in
    // it, and the service goes before the controls and settings it was given.
    PrivateSessionBus bus;
    QDBusConnection client = bus.connect();
    MprisClient player{client};
    MediaControls controls;
    QTemporaryDir dir;
    AppSettings settings{dir.filePath("settings.json")};
    QStringList calls;
    int raised = 0;
    int quit = 0;
    ChangeRecorder recorder;
    std::unique_ptr<MprisService> service;
};

TEST_F(MprisTest, TransportCallsSendTheirButton) {
    // `canPause` is passed to update() explicitly, so its default here is true even for a stopped
    // player, unlike the default of update() itself.
    struct Case {
        QString method;
        QVariantList arguments;
        bool playing;
        QString button;  // empty: nothing is sent
        bool paused = false;
        bool canPause = true;
    };
    // D-Bus matches a call by the types of its arguments. SetPosition takes an object path and a
    // 64-bit integer, so a plain string or int would not fit its signature and the call would fail
    // for the wrong reason.
    const QVariant track = QVariant::fromValue(QDBusObjectPath("/works/orvanta/Orvanta/x"));
    // PlayPause depends on the state: playing gives "pause", or "stop" when there is no pause, and
    // paused or stopped gives "play". The calls with an empty button must still be answered
    // without an error.
    const std::vector<Case> cases = {
        {"Play", {}, false, "play"},
        {"Play", {}, true, "play", true},
        {"Pause", {}, true, "pause"},
        {"Stop", {}, true, "stop"},
        {"Stop", {}, true, "stop", true},
        {"PlayPause", {}, true, "pause"},
        {"PlayPause", {}, true, "play", true},
        {"PlayPause", {}, false, "play"},
        // The time-shift off: a live radio has no pause, PlayPause stops.
        {"Pause", {}, true, "", false, false},
        {"PlayPause", {}, true, "stop", false, false},
        {"PlayPause", {}, false, "play", false, false},
        {"Next", {}, true, "next"},
        {"Previous", {}, false, "previous"},
        {"Seek", {qlonglong(5000000)}, true, ""},
        {"SetPosition", {track, qlonglong(0)}, true, ""},
        {"OpenUri", {"http://127.0.0.1/a.mp3"}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method.toStdString() +
                     (c.paused    ? " while paused"
                      : c.playing ? " while playing"
                                  : " while stopped") +
                     (c.canPause ? "" : " without a pause"));
        // Sets title, state and pause ability anew, so no case depends on the one before it.
        apply(update("Radio", "", "", c.playing, c.paused, c.canPause));
        EXPECT_EQ(property(mprisPlayer, "CanPause"), c.canPause);
        // Cleared after the update, so the list compared below holds what this one call sent.
        calls.clear();
        const QDBusMessage reply = call(mprisPlayer, c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // The whole list is compared, so a button sent twice fails as well as a wrong one.
        EXPECT_EQ(calls, c.button.isEmpty() ? QStringList() : QStringList{"button " + c.button});
    }
}

// The steps build on each other: what is announced is the difference from the step before. Step 1
// repeats step 0 and announces nothing. Inserting or reordering steps changes the expected lists
// of those that follow.
TEST_F(MprisTest, ShowsTheLastUpdateAndAnnouncesWhatItChanged) {
    EXPECT_EQ(property(mprisPlayer, "PlaybackStatus"), "Stopped");
    // Before the first update the map lacks even the track id, which every later step expects.
    EXPECT_TRUE(asMap(property(mprisPlayer, "Metadata")).isEmpty());

    struct Step {
        QVariant update;
        QStringList announced;  // the properties PropertiesChanged names, none: no signal
        QString status;
        QVariantMap metadata;  // but the track id
    };
    // An empty artist or picture leaves its key out, while the title stays even when empty. The
    // last two steps send no `canPause`: it has been false since step 4, so step 7 starts playing
    // without announcing CanPause.
    const std::vector<Step> steps = {
        {update("Radio Š", "", "", true),
         {"CanPause", "Metadata", "PlaybackStatus"},
         "Playing",
         {{"xesam:title", "Radio Š"}}},
        {update("Radio Š", "", "", true), {}, "Playing", {{"xesam:title", "Radio Š"}}},
        {update("Radio Š", "Song", "https://logo.example/a.png", true),
         {"Metadata"},
         "Playing",
         {{"xesam:title", "Radio Š"},
          {"xesam:artist", QStringList{"Song"}},
          {"mpris:artUrl", "https://logo.example/a.png"}}},
        {update("Radio Š", "Song", "https://logo.example/a.png", true, true),
         {"PlaybackStatus"},
         "Paused",
         {{"xesam:title", "Radio Š"},
          {"xesam:artist", QStringList{"Song"}},
          {"mpris:artUrl", "https://logo.example/a.png"}}},
        {update("Radio Š", "Song", "https://logo.example/a.png", false),
         {"CanPause", "PlaybackStatus"},
         "Stopped",
         {{"xesam:title", "Radio Š"},
          {"xesam:artist", QStringList{"Song"}},
          {"mpris:artUrl", "https://logo.example/a.png"}}},
        // Not a map: nothing is shown anew.
        {QVariantList{"Other", true},
         {},
         "Stopped",
         {{"xesam:title", "Radio Š"},
          {"xesam:artist", QStringList{"Song"}},
          {"mpris:artUrl", "https://logo.example/a.png"}}},
        // Fields of other types read as empty and not playing.
        {QVariantMap{{"title", "Jazz"}, {"artist", 7}, {"art", true}, {"playing", "true"}},
         {"Metadata"},
         "Stopped",
         {{"xesam:title", "Jazz"}}},
        {QVariantMap{{"playing", true}},
         {"Metadata", "PlaybackStatus"},
         "Playing",
         {{"xesam:title", ""}}},
    };
    for (size_t at = 0; at < steps.size(); ++at) {
        const Step& step = steps[at];
        SCOPED_TRACE("step " + std::to_string(at));
        recorder.changes.clear();
        apply(step.update);
        // The signals must be in before they are counted, above all for the steps that expect
        // none: without this they would pass before a stray signal arrived.
        settle();

        EXPECT_EQ(property(mprisPlayer, "PlaybackStatus").toString(), step.status);
        QVariantMap metadata = asMap(property(mprisPlayer, "Metadata"));
        // Taken out of the map so that the rest can be compared as a whole, and kept to be
        // compared with the id in the signal.
        const QString track = metadata.take("mpris:trackid").value<QDBusObjectPath>().path();
        // MPRIS reserves the paths below /org/mpris for itself. A missing id reads as an empty
        // path and fails the first half of the check.
        EXPECT_TRUE(track.startsWith("/") && !track.startsWith("/org/mpris/"))
            << track.toStdString();
        EXPECT_EQ(metadata, step.metadata);

        if (step.announced.isEmpty()) {
            EXPECT_TRUE(recorder.changes.empty());
            continue;
        }
        // One update sends one signal with all its changes together. This is an assertion because
        // the first element is read next.
        ASSERT_EQ(recorder.changes.size(), 1u);
        const auto& change = recorder.changes[0];
        EXPECT_EQ(change.interface, mprisPlayer);
        // QVariantMap returns its keys sorted, so `announced` has to be written in alphabetical
        // order.
        EXPECT_EQ(change.changed.keys(), step.announced);
        // The new values travel in the signal itself, so a client need not read the properties
        // again.
        EXPECT_TRUE(change.invalidated.isEmpty());
        if (change.changed.contains("CanPause")) {
            // Step has no field for this value, so the signal is compared with what the property
            // now reads.
            EXPECT_EQ(change.changed["CanPause"], property(mprisPlayer, "CanPause"));
        }
        if (change.changed.contains("PlaybackStatus")) {
            EXPECT_EQ(change.changed["PlaybackStatus"].toString(), step.status);
        }
        if (change.changed.contains("Metadata")) {
            QVariantMap sent = asMap(change.changed["Metadata"]);
            EXPECT_EQ(sent.take("mpris:trackid").value<QDBusObjectPath>().path(), track);
            EXPECT_EQ(sent, step.metadata);
        }
    }
}

TEST_F(MprisTest, VolumeIsTheSettingReadWrittenAndAnnounced) {
    EXPECT_EQ(property(mprisPlayer, "Volume"), 1.0);
    settings.setVolume(0.4);
    settle();
    EXPECT_EQ(property(mprisPlayer, "Volume"), 0.4);
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].changed, (QVariantMap{{"Volume", 0.4}}));

    // What a client writes is clamped to the control's range and saved.
    const std::pair<double, double> writes[] = {{0.25, 0.25}, {1.5, 1.0}, {-0.5, 0.0}};
    // 1.5 is kept as 1.0 and -0.5 as 0.0. The pair that ends at 0.0 stays last, because the check
    // of the saved file below looks for that value.
    for (const auto& [written, kept] : writes) {
        SCOPED_TRACE(written);
        // Set takes its value as a D-Bus variant, hence the QDBusVariant around the number.
        const QDBusMessage reply =
            call("org.freedesktop.DBus.Properties", "Set",
                 {mprisPlayer, "Volume", QVariant::fromValue(QDBusVariant(written))});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(settings.volume(), kept);
        EXPECT_EQ(property(mprisPlayer, "Volume"), kept);
    }
    // The file is read after the save has completed, or it could still hold an earlier volume.
    EXPECT_TRUE(runTask(settings.saved()));
    EXPECT_NE(readBytes(settings.filePath()).indexOf("\"volume\": 0.0"), -1);
}

TEST_F(MprisTest, PlayerctlSetsTheVolume) {
    if (QStandardPaths::findExecutable("playerctl").isEmpty())
        GTEST_SKIP() << "playerctl is not installed (scripts/setup installs it)";
    playerctl({"volume", "0.5"});
    EXPECT_EQ(settings.volume(), 0.5);
    EXPECT_TRUE(runTask(settings.saved()));
    EXPECT_NE(readBytes(settings.filePath()).indexOf("\"volume\": 0.5"), -1);
    settle();
    ASSERT_FALSE(recorder.changes.empty());
    // The last change is looked at and not the count, so the test does not depend on how many
    // signals playerctl's write causes.
    EXPECT_EQ(recorder.changes.back().changed.value("Volume"), 0.5);
    EXPECT_EQ(playerctl({"volume"}), "0.500000");
}

TEST_F(MprisTest, OtherCallsOfTheApplicationAreNotImplemented) {
    // Buttons travel from the player to the handler. Asked for in the other direction, through
    // invoke(), the same method throws.
    EXPECT_THROW(runTask(controls.invoke("button", "play")), NotImplementedError);
    EXPECT_FALSE(controls.display());
}

TEST_F(MprisTest, TellsWhoItIsAndWhatItCanDo) {
    // CanPause: none until a station plays with the time-shift on.
    const std::vector<std::tuple<QString, QString, QVariant>> expected = {
        {mprisRoot, "Identity", "Orvanta"},
        {mprisRoot, "DesktopEntry", "works.orvanta.Orvanta"},
        {mprisRoot, "CanRaise", true},
        {mprisRoot, "CanQuit", true},
        {mprisRoot, "HasTrackList", false},
        {mprisPlayer, "CanPlay", true},
        {mprisPlayer, "CanPause", false},
        {mprisPlayer, "CanGoNext", true},
        {mprisPlayer, "CanGoPrevious", true},
        {mprisPlayer, "CanControl", true},
        {mprisPlayer, "CanSeek", false},
        {mprisPlayer, "Rate", 1.0},
        {mprisPlayer, "Position", qlonglong(0)},
    };
    for (const auto& [interface, name, value] : expected)
        EXPECT_EQ(property(interface, name), value) << name.toStdString();
}

TEST_F(MprisTest, RaiseAndQuitReachTheWindow) {
    EXPECT_EQ(call(mprisRoot, "Raise").type(), QDBusMessage::ReplyMessage);
    // Read right after the reply without a wait, so the action has to run before the call is
    // answered. The same holds for `quit` below.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(call(mprisRoot, "Quit").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(quit, 1);
}

TEST_F(MprisTest, ASecondProcessOnTheBusAddsItsPidAndEachLeavesWhenDestroyed) {
    // The fixture's service already owns the plain name, so this one has to take another.
    auto second =
        std::make_unique<MprisService>(controls, settings, WindowActions{}, bus.connect());
    // Both services live in this process, so the suffix is known here: with process id 4242 the
    // name ends in ".orvanta.instance4242".
    const QString instance =
        mprisName + QString(".instance%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(waitUntil([&] { return !second->busName().isEmpty(); }));
    EXPECT_EQ(second->busName(), instance);
    EXPECT_TRUE(client.interface()->isServiceRegistered(instance));

    second.reset();
    // The bus is asked at once, without waiting, so the name must be given up by the time the
    // destructor returns.
    EXPECT_FALSE(client.interface()->isServiceRegistered(instance));
    service.reset();
    EXPECT_FALSE(client.interface()->isServiceRegistered(mprisName));
}

TEST_F(MprisTest, PlayerctlShowsTheStationAndPressesItsButtons) {
    if (QStandardPaths::findExecutable("playerctl").isEmpty())
        GTEST_SKIP() << "playerctl is not installed (scripts/setup installs it)";
    EXPECT_EQ(playerctl({"status"}), "Stopped");

    apply(update("Radio Ž", "Late Song", "https://logo.example/z.png", true));
    EXPECT_EQ(playerctl({"metadata", "--format",
                         "{{status}}|{{xesam:title}}|{{xesam:artist}}|{{mpris:artUrl}}"}),
              "Playing|Radio Ž|Late Song|https://logo.example/z.png");

    // The handler sends no update back, so the player goes on showing "Playing" through all six
    // commands. That is why play-pause gives "pause" here and "play" after the paused update
    // below.
    for (const QString command : {"play-pause", "next", "previous", "pause", "play", "stop"})
        playerctl({command});
    EXPECT_EQ(calls, QStringList({"button pause", "button next", "button previous", "button pause",
                                  "button play", "button stop"}));

    apply(update("Radio Ž", "Late Song", "https://logo.example/z.png", true, true));
    EXPECT_EQ(playerctl({"status"}), "Paused");
    calls.clear();
    playerctl({"play-pause"});
    EXPECT_EQ(calls, QStringList{"button play"});
}

}  // namespace

#include "mpris_test.moc"
