// The window on an X display with a real window manager, driven as a user drives it: where it
// opens, what its close writes to window.txt, and what a second start does.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "host/desktop_session.h"
#include "support/files.h"
#include "support/private_session_bus.h"
#include "support/wait_until.h"

using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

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
    for (const QString& line : desktop.run("xwininfo", {"-id", id}).split('\n')) {
        for (const auto& [label, field] : fields) {
            if (line.trimmed().startsWith(label))
                *field = line.section(':', 1).trimmed().toInt();
        }
    }
    return geometry;
}

bool hasStates(const DesktopSession& desktop, const QString& id, const QStringList& states) {
    const QString shown = desktop.run("xprop", {"-id", id, "_NET_WM_STATE"});
    return std::all_of(states.begin(), states.end(),
                       [&](const QString& state) { return shown.contains(state); });
}

const QStringList maximised = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

// One start of the program on the desktop's display and the test's own session bus.
class WindowRun {
public:
    WindowRun(const DesktopSession& desktop, const PrivateSessionBus& bus, const QString& dataDir)
        : _desktop(desktop) {
        _program.setProcessEnvironment(desktop.environment(bus.environment()));
        _program.start(ORVANTA_PROGRAM_PATH, {"--data-dir", dataDir});
    }
    ~WindowRun() {
        if (_program.state() != QProcess::NotRunning) {
            _program.kill();
            _program.waitForFinished();
        }
    }

    // The window once the window manager has mapped it; "" when none came.
    QString window() {
        if (_window.isEmpty() &&
            waitUntil([&] { return !_desktop.shownWindows(pid()).isEmpty(); }, 30s))
            _window = _desktop.shownWindows(pid()).first();
        return _window;
    }
    qint64 pid() const { return _program.processId(); }
    // Sends `keys` to the window, made active first, as a user types them.
    void type(const QString& keys) {
        _desktop.run("xdotool", {"windowactivate", "--sync", window(), "key", keys});
    }
    // The exit code once the program has ended by itself; -1 when it did not.
    int exitCode() {
        if (!waitUntil([&] { return _program.state() == QProcess::NotRunning; }, 20s))
            return -1;
        return _program.exitStatus() == QProcess::NormalExit ? _program.exitCode() : -1;
    }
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

PlacementFile readPlacement(const QString& dataDir) {
    const QStringList words = QString::fromUtf8(readBytes(QDir(dataDir).filePath("window.txt")))
                                  .split(' ', Qt::SkipEmptyParts);
    if (words.size() != 5)
        return {};
    const int left = words[0].toInt(), top = words[1].toInt();
    return {{left, top, words[2].toInt() - left, words[3].toInt() - top},
            words[4].trimmed() == "1"};
}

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
        EXPECT_EQ(geometryOf(desktop, window).width, 960);
        EXPECT_EQ(geometryOf(desktop, window).height, 680);
        desktop.run("xdotool", {"windowsize", "--sync", window, "800", "600"});
        desktop.run("xdotool", {"windowmove", "--sync", window, "200", "150"});
        EXPECT_TRUE(waitUntil([&] { return geometryOf(desktop, window) == moved; }))
            << geometryOf(desktop, window);
        first.type("alt+F4");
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
    writeBytes(path, "100 120 1000 820 0\n");
    {
        WindowRun first(desktop, bus, dataDir.path());
        const QString window = first.window();
        ASSERT_FALSE(window.isEmpty()) << first.errors();
        first.type("super+Up");
        ASSERT_TRUE(waitUntil([&] { return hasStates(desktop, window, maximised); }));
        first.type("alt+F4");
        ASSERT_EQ(first.exitCode(), 0) << first.errors();
    }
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
    ASSERT_TRUE(waitUntil([&] { return desktop.shownWindows(first.pid()).isEmpty(); }));

    WindowRun second(desktop, bus, dataDir.path());
    EXPECT_EQ(second.exitCode(), 0) << second.errors();
    EXPECT_TRUE(waitUntil([&] {
        return desktop.shownWindows(first.pid()) == QStringList{window} &&
               desktop.run("xdotool", {"getactivewindow"}) == window;
    }));
    EXPECT_FALSE(hasStates(desktop, window, {"_NET_WM_STATE_HIDDEN"}));
    EXPECT_EQ(desktop.run("xdotool", {"search", "--onlyvisible", "--name", "^Orvanta$"}), window);
}

}  // namespace
