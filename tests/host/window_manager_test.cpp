// The window on an X display with a real window manager, driven as a user drives it: where it
// opens, what its close writes to window.txt, and what a second start does.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "host/desktop_session.h"
#include "host/mpris_client.h"
#include "host/status_notifier_watcher.h"
#include "support/files.h"
#include "support/private_session_bus.h"
#include "support/test_station.h"
#include "support/wait_until.h"

using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

// All zeros is also what geometryOf() returns when the window cannot be read, so a comparison with
// a real rectangle fails then.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

// Prints in the usual X form, for example 800x600+200+150.
std::ostream& operator<<(std::ostream& out, const Geometry& geometry) {
    return out << geometry.width << 'x' << geometry.height << '+' << geometry.x << '+'
               << geometry.y;
}

// The client area of window `id` on the root window, without the window manager's frame.
Geometry geometryOf(const DesktopSession& desktop, const QString& id) {
    Geometry geometry;
    const std::pair<const char*, int*> fields[] = {{"Absolute upper-left X:", &geometry.x},
                                                   {"Absolute upper-left Y:", &geometry.y},
                                                   {"Width:", &geometry.width},
                                                   {"Height:", &geometry.height}};
    // A failed xwininfo gives "", which matches no label and leaves zeros. The labels are matched
    // from the start of the trimmed line, so the relative positions that xwininfo also prints are
    // not taken for the absolute ones.
    for (const QString& line : desktop.run("xwininfo", {"-id", id}).split('\n')) {
        for (const auto& [label, field] : fields) {
            if (line.trimmed().startsWith(label))
                *field = line.section(':', 1).trimmed().toInt();
        }
    }
    return geometry;
}

// The names are looked for as parts of the text, so "_NET_WM_STATE_MAXIMIZED" matches either
// direction. If xprop fails the text is empty and the answer is false.
bool hasStates(const DesktopSession& desktop, const QString& id, const QStringList& states) {
    const QString shown = desktop.run("xprop", {"-id", id, "_NET_WM_STATE"});
    return std::all_of(states.begin(), states.end(),
                       [&](const QString& state) { return shown.contains(state); });
}

// Both directions are needed: a window stretched in just one of them does not count as maximised.
const QStringList maximised = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

// One start of the program on the desktop's display and the test's own session bus.
class WindowRun {
public:
    // `extra` is added to the program's environment.
    WindowRun(const DesktopSession& desktop, const PrivateSessionBus& bus, const QString& dataDir,
              const QProcessEnvironment& extra = {})
        : _desktop(desktop) {
        // Built up in layers: the bus's environment, the display's on top, then `extra`, which
        // wins where names collide.
        QProcessEnvironment environment = desktop.environment(bus.environment());
        for (const QString& name : extra.keys())
            environment.insert(name, extra.value(name));
        _program.setProcessEnvironment(environment);
        _program.start(ORVANTA_PROGRAM_PATH, {"--data-dir", dataDir});
    }
    // Also ends a program left running when an assertion leaves the test early. Waiting after the
    // kill makes sure it is gone before its QProcess is destroyed.
    ~WindowRun() {
        if (_program.state() != QProcess::NotRunning) {
            _program.kill();
            _program.waitForFinished();
        }
    }

    // The window once the window manager has mapped it; "" when none came.
    QString window() {
        // The id is remembered once found, so it still names the window after it was hidden or
        // minimised and shownWindows() no longer lists it. While none was found, each call waits
        // again.
        if (_window.isEmpty() &&
            waitUntil([&] { return !_desktop.shownWindows(pid()).isEmpty(); }, 30s))
            _window = _desktop.shownWindows(pid()).first();
        return _window;
    }
    qint64 pid() const { return _program.processId(); }
    bool running() const { return _program.state() != QProcess::NotRunning; }
    // Sends `keys` to the window, made active first, as a user types them.
    void type(const QString& keys) {
        // Both steps go in one xdotool command, and --sync holds the key back until the window is
        // active. Otherwise the key could reach another window.
        _desktop.run("xdotool", {"windowactivate", "--sync", window(), "key", keys});
    }
    // The exit code once the program has ended by itself; -1 when it did not.
    int exitCode() {
        // -1 covers both a program still running after 20 seconds and one that crashed, so
        // comparing with 0 accepts a normal end alone.
        if (!waitUntil([&] { return _program.state() == QProcess::NotRunning; }, 20s))
            return -1;
        return _program.exitStatus() == QProcess::NormalExit ? _program.exitCode() : -1;
    }
    // Reading empties the buffer: a second call returns just what was written since.
    std::string errors() { return _program.readAllStandardError().toStdString(); }

private:
    const DesktopSession& _desktop;
    QProcess _program;
    QString _window;
};

struct PlacementFile {
    Geometry restored;
    bool maximised = false;
};

// The file holds left, top, right, bottom and a maximised flag. "200 150 1000 750 0" becomes
// 800x600 at 200,150. Another number of words, as with an empty file, gives zeros and not
// maximised.
PlacementFile readPlacement(const QString& dataDir) {
    const QStringList words = QString::fromUtf8(readBytes(QDir(dataDir).filePath("window.txt")))
                                  .split(' ', Qt::SkipEmptyParts);
    if (words.size() != 5)
        return {};
    const int left = words[0].toInt(), top = words[1].toInt();
    // The last word still carries the line's end, hence the trim.
    return {{left, top, words[2].toInt() - left, words[3].toInt() - top},
            words[4].trimmed() == "1"};
}

// The id of the entry labelled `label` in a menu layout of com.canonical.dbusmenu, (ia{sv}av).
std::optional<int> menuEntry(const QDBusArgument& layout, const QString& label) {
    // Works through the tree by calling itself: an entry is its id, its properties and an array of
    // children, each wrapped in a variant. The fields must be read in just this order.
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    std::optional<int> found;
    if (properties.value("label").toString() == label)
        found = id;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const auto inChild = menuEntry(child.variant().value<QDBusArgument>(), label);
        // The first match in menu order is kept, and an entry comes before its children. The loop
        // does not stop at a match, so the array is read to its end before it is closed.
        found = found ? found : inChild;
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

// A program's icon in the tray, as the desktop's tray host drives it.
class TrayItem {
public:
    TrayItem(QDBusConnection bus, QString service)
        : _bus(std::move(bus)), _service(std::move(service)) {}

    QDBusMessage activate() {
        return call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", {0, 0});
    }
    // Clicks the menu entry labelled `label`; false when the menu has none.
    bool choose(const QString& label) {
        // The icon names the object path of its menu in a property, so the path is asked for first
        // and the menu itself is called there.
        const QDBusMessage menu = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                                       "Get", {"org.kde.StatusNotifierItem", "Menu"});
        const QString path = menu.arguments()
                                 .value(0)
                                 .value<QDBusVariant>()
                                 .variant()
                                 .value<QDBusObjectPath>()
                                 .path();
        // Parent 0 is the root, -1 asks for all levels and the empty list for all properties.
        const QDBusMessage layout =
            call(path, "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()});
        // A good answer holds a revision number and then the layout. An error reply has fewer
        // arguments and counts as no menu.
        if (layout.arguments().size() < 2)
            return false;
        const auto id = menuEntry(layout.arguments()[1].value<QDBusArgument>(), label);
        if (!id)
            return false;
        // The time stamp is written 0u because the method takes an unsigned integer there. True
        // means that the click was answered, not that its effect is complete.
        return call(path, "com.canonical.dbusmenu", "Event",
                    {*id, "clicked", QVariant::fromValue(QDBusVariant(0)), 0u})
                   .type() == QDBusMessage::ReplyMessage;
    }

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments) {
        auto message = QDBusMessage::createMethodCall(_service, path, interface, method);
        message.setArguments(arguments);
        // The event loop runs during the wait, because the tray's watcher is served by this same
        // thread and the program may call it meanwhile.
        return _bus.call(message, QDBus::BlockWithGui);
    }

    QDBusConnection _bus;
    QString _service;
};

class WindowManager : public ::testing::Test {
protected:
    DesktopSession desktop;
    PrivateSessionBus bus;
    QTemporaryDir dataDir;
};

TEST_F(WindowManager, AMovedAndResizedWindowIsWrittenOnCloseAndReopensThere) {
    const Geometry moved{200, 150, 800, 600};
    {
        WindowRun first(desktop, bus, dataDir.path());
        const QString window = first.window();
        ASSERT_FALSE(window.isEmpty()) << first.errors();
        // 960x680 is the size with no window.txt in the folder. It differs from the size set
        // below, so the reopened window cannot match by chance.
        EXPECT_EQ(geometryOf(desktop, window).width, 960);
        EXPECT_EQ(geometryOf(desktop, window).height, 680);
        desktop.run("xdotool", {"windowsize", "--sync", window, "800", "600"});
        desktop.run("xdotool", {"windowmove", "--sync", window, "200", "150"});
        // Asked repeatedly, since the window manager applies the size and the position in its own
        // time.
        EXPECT_TRUE(waitUntil([&] { return geometryOf(desktop, window) == moved; }))
            << geometryOf(desktop, window);
        first.type("alt+F4");
        // The program has to be gone before its file is read and before the second start, which
        // would otherwise raise this window and end.
        ASSERT_EQ(first.exitCode(), 0) << first.errors();
    }
    const PlacementFile written = readPlacement(dataDir.path());
    EXPECT_EQ(written.restored, moved);
    EXPECT_FALSE(written.maximised);

    WindowRun second(desktop, bus, dataDir.path());
    const QString window = second.window();
    ASSERT_FALSE(window.isEmpty()) << second.errors();
    EXPECT_EQ(geometryOf(desktop, window), moved);
    EXPECT_FALSE(hasStates(desktop, window, {"_NET_WM_STATE_MAXIMIZED"}));
}

TEST_F(WindowManager, AWindowClosedMaximisedKeepsItsRestoredRectangleAndReopensMaximised) {
    const QString path = QDir(dataDir.path()).filePath("window.txt");
    // Left, top, right, bottom: a window of 900x700 at 100,120, not maximised.
    writeBytes(path, "100 120 1000 820 0\n");
    {
        WindowRun first(desktop, bus, dataDir.path());
        const QString window = first.window();
        ASSERT_FALSE(window.isEmpty()) << first.errors();
        first.type("super+Up");
        // Closing before the state has arrived would write the flag as 0.
        ASSERT_TRUE(waitUntil([&] { return hasStates(desktop, window, maximised); }));
        first.type("alt+F4");
        ASSERT_EQ(first.exitCode(), 0) << first.errors();
    }
    // The rectangle is still the one from before maximising, and only the flag has changed.
    EXPECT_EQ(readBytes(path).toStdString(), "100 120 1000 820 1\n");

    // Opened maximised, it still knows where it was before; closed again, by the program's own
    // Ctrl+Q this time, the file stays.
    WindowRun second(desktop, bus, dataDir.path());
    const QString window = second.window();
    ASSERT_FALSE(window.isEmpty()) << second.errors();
    EXPECT_TRUE(waitUntil([&] { return hasStates(desktop, window, maximised); }));
    second.type("ctrl+q");
    ASSERT_EQ(second.exitCode(), 0) << second.errors();
    EXPECT_EQ(readBytes(path).toStdString(), "100 120 1000 820 1\n");
}

TEST_F(WindowManager, ASecondStartOnTheSameFolderRaisesTheFirstWindowAndEnds) {
    WindowRun first(desktop, bus, dataDir.path());
    const QString window = first.window();
    ASSERT_FALSE(window.isEmpty()) << first.errors();
    desktop.run("xdotool", {"windowminimize", "--sync", window});
    // The window must be seen to go first. Otherwise the check below could pass without the second
    // start having done anything.
    ASSERT_TRUE(waitUntil([&] { return desktop.shownWindows(first.pid()).isEmpty(); }));

    WindowRun second(desktop, bus, dataDir.path());
    EXPECT_EQ(second.exitCode(), 0) << second.errors();
    EXPECT_TRUE(waitUntil([&] {
        // The same id shows that the first window came back, and being active shows that it came
        // to the front.
        return desktop.shownWindows(first.pid()) == QStringList{window} &&
               desktop.run("xdotool", {"getactivewindow"}) == window;
    }));
    EXPECT_FALSE(hasStates(desktop, window, {"_NET_WM_STATE_HIDDEN"}));
    // A second window with this title would add another line to the output, so equality also shows
    // that there is just one.
    EXPECT_EQ(desktop.run("xdotool", {"search", "--onlyvisible", "--name", "^Orvanta$"}), window);
}

// A folder whose one station, the last played, plays (its server sends nothing), with the tray
// setting on.
class TrayWindow : public WindowManager {
protected:
    // Both files are written before a test starts the program, which is then given this folder.
    // Some tests write settings.json again with an alarm in it.
    void SetUp() override {
        Route silent;
        silent.blackHole = true;
        station.setRoute("/live", silent);
        writeBytes(QDir(dataDir.path()).filePath("stations.json"),
                   QString(R"({"stations": [{"id": "one", "name": "Radio Test", "url": "%1"}],)"
                           R"( "last": "one"})")
                       .arg(station.url("/live").toString())
                       .toUtf8());
        writeBytes(QDir(dataDir.path()).filePath("settings.json"), R"({"trayIcon": true})");
    }

    TestStation station;
};

TEST_F(TrayWindow, ClosingHidesTheWindowAndPlaysOnUntilTheTraysQuit) {
    QDBusConnection client = bus.connect();
    // The watcher is on the bus before the program starts, so there is a tray when the program
    // looks for one.
    StatusNotifierWatcher tray(client);
    WindowRun run(desktop, bus, dataDir.path());
    const QString window = run.window();
    ASSERT_FALSE(window.isEmpty()) << run.errors();
    // The close below is expected to hide the window, which needs the icon in the tray first.
    ASSERT_TRUE(waitUntil([&] { return !tray.items().isEmpty(); }, 10s)) << run.errors();
    const Geometry placed = geometryOf(desktop, window);

    MprisClient player(client);
    player.call(mprisPlayer, "Play");
    ASSERT_TRUE(
        waitUntil([&] { return player.property(mprisPlayer, "PlaybackStatus") == "Playing"; }));
    run.type("alt+F4");
    EXPECT_TRUE(waitUntil([&] { return desktop.shownWindows(run.pid()).isEmpty(); }));
    // This wait is meant to run out: it ends early only if the program ends, and that is the
    // failure.
    EXPECT_FALSE(waitUntil([&] { return !run.running(); }, 2s)) << "closing ended the program";
    EXPECT_EQ(player.property(mprisPlayer, "PlaybackStatus"), "Playing");

    TrayItem icon(client, tray.items().first());
    EXPECT_EQ(icon.activate().type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitUntil([&] { return desktop.shownWindows(run.pid()) == QStringList{window}; }));
    // The window has to return to its old place and not to one newly chosen by the window manager.
    EXPECT_TRUE(waitUntil([&] { return geometryOf(desktop, window) == placed; }))
        << geometryOf(desktop, window) << " instead of " << placed;

    EXPECT_TRUE(icon.choose("Quit"));
    EXPECT_EQ(run.exitCode(), 0) << run.errors();
}

// The ring screen waits for an answer: an alarm that rings while the window is hidden in the tray
// shows the window again, in front.
TEST_F(TrayWindow, ARingingAlarmShowsAndRaisesTheWindowHiddenInTheTray) {
    // The program's local time is set by its time zone, an offset in seconds, so that its clock
    // reaches the alarm's minute `lead` from now.
    constexpr auto lead = 30s;
    const QDateTime ring = QDateTime::currentDateTimeUtc().addSecs(lead.count());
    // The seconds missing to the next full minute. If `ring` falls on 12:00:47 the offset is 13,
    // and 12:00:47 plus 13 seconds is 12:01:00, the alarm's minute. On a full minute the outer
    // remainder turns 60 into 0.
    const int offset = (60 - ring.time().second()) % 60;
    const QTime alarm = ring.addSecs(offset).time();
    QProcessEnvironment zone;
    // In a TZ value of this form a minus sign means ahead of UTC, so "ORV-00:00:13" makes the
    // program's clock run 13 seconds ahead and reach 12:01:00 exactly at `ring`.
    zone.insert("TZ", QString("ORV-00:00:%1").arg(offset, 2, 10, QChar('0')));
    // Replaces the settings from SetUp. With all seven days listed the alarm rings whatever the
    // weekday, also when the minute falls just past midnight.
    writeBytes(QDir(dataDir.path()).filePath("settings.json"),
               QString(R"({"trayIcon": true, "alarm": {"on": true, "hour": %1, "minute": %2, )"
                       R"("days": [1, 2, 3, 4, 5, 6, 7]}})")
                   .arg(alarm.hour())
                   .arg(alarm.minute())
                   .toUtf8());
    StatusNotifierWatcher tray(bus.connect());
    WindowRun run(desktop, bus, dataDir.path(), zone);
    const QString window = run.window();
    ASSERT_FALSE(window.isEmpty()) << run.errors();
    ASSERT_TRUE(waitUntil([&] { return !tray.items().isEmpty(); }, 10s)) << run.errors();
    run.type("alt+F4");
    ASSERT_TRUE(waitUntil([&] { return desktop.shownWindows(run.pid()).isEmpty(); }));
    // The alarm must still lie ahead when the window is hidden. Otherwise the window might be
    // shown for the alarm before the test looks, and the result would say nothing.
    ASSERT_GT(QDateTime::currentDateTimeUtc().msecsTo(ring), 2000) << "hidden too late to tell";

    // Waits up to 40 seconds: at most 30 until the alarm, and 10 for the window to come up.
    EXPECT_TRUE(waitUntil(
        [&] {
            return desktop.shownWindows(run.pid()) == QStringList{window} &&
                   desktop.run("xdotool", {"getactivewindow"}) == window;
        },
        lead + 10s))
        << "the alarm rang unseen";
    EXPECT_TRUE(run.running()) << run.errors();
}

TEST_F(TrayWindow, AQuitTurnedAwayAtTheAlarmsQuestionLeavesTheNextCloseToTheTray) {
    writeBytes(QDir(dataDir.path()).filePath("settings.json"),
               R"({"trayIcon": true, "alarm": {"on": true, "days": [1, 2, 3, 4, 5, 6, 7]}})");
    StatusNotifierWatcher tray(bus.connect());
    WindowRun run(desktop, bus, dataDir.path());
    ASSERT_FALSE(run.window().isEmpty()) << run.errors();
    ASSERT_TRUE(waitUntil([&] { return !tray.items().isEmpty(); }, 10s)) << run.errors();
    // With an alarm on, this quit asks first, and Escape turns it down. The close that follows
    // must then go to the tray, with no trace left of the quit that was given up.
    run.type("ctrl+q");  // "The alarm rings only while Orvanta runs."
    run.type("Escape");  // Keep open
    run.type("alt+F4");
    EXPECT_TRUE(waitUntil([&] { return desktop.shownWindows(run.pid()).isEmpty(); }))
        << "the question came again";
    EXPECT_TRUE(run.running()) << run.errors();
}

TEST_F(TrayWindow, CtrlQQuitsAndWithoutATrayClosingQuits) {
    {
        // The braces end the watcher together with the first run. The second start finds the same
        // settings with the icon on but no tray, so the missing watcher is what makes its close a
        // quit.
        StatusNotifierWatcher tray(bus.connect());
        WindowRun run(desktop, bus, dataDir.path());
        ASSERT_FALSE(run.window().isEmpty()) << run.errors();
        ASSERT_TRUE(waitUntil([&] { return !tray.items().isEmpty(); }, 10s)) << run.errors();
        run.type("ctrl+q");
        EXPECT_EQ(run.exitCode(), 0) << run.errors();
    }
    WindowRun run(desktop, bus, dataDir.path());
    ASSERT_FALSE(run.window().isEmpty()) << run.errors();
    run.type("alt+F4");
    EXPECT_EQ(run.exitCode(), 0) << run.errors();
}

}  // namespace
