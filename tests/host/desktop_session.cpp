#include "host/desktop_session.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

#include "support/files.h"
#include "support/wait_until.h"

namespace orvanta::testing {

namespace {

constexpr char kWindowManagerConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
    <keybind key="W-Up"><action name="Maximize"/></keybind>
  </keyboard>
</openbox_config>
)";

// The display number Xvfb writes on a line of its own, among its warnings; "" until then.
QString displayNumber(const QString& logPath) {
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : log.readAll().split('\n')) {
        bool number = false;
        line.trimmed().toUInt(&number);
        if (number)
            return QString::fromUtf8(line.trimmed());
    }
    return {};
}

}  // namespace

DesktopSession::DesktopSession() {
    using namespace std::chrono_literals;
    // Xvfb picks a free display number and writes it once it takes connections.
    const QString serverLog = _folder.filePath("xvfb.log");
    _server = std::make_unique<ChildProcess>(
        "Xvfb", QStringList{"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"},
        serverLog);
    _server->start();
    if (!waitUntil([&] { return !displayNumber(serverLog).isEmpty() || !_server->running(); },
                   20s) ||
        displayNumber(serverLog).isEmpty())
        throw std::runtime_error("Xvfb did not start: " + _server->describe().toStdString());
    _display = ':' + displayNumber(serverLog);

    const QString config = _folder.filePath("rc.xml");
    writeBytes(config, kWindowManagerConfig);
    _windowManager = std::make_unique<ChildProcess>(
        "openbox", QStringList{"--config-file", config, "--sm-disable"},
        _folder.filePath("openbox.log"));
    auto environment = this->environment(QProcessEnvironment::systemEnvironment());
    environment.insert("XDG_CONFIG_HOME", _folder.filePath("config"));
    _windowManager->setEnvironment(environment);
    // A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
    const auto announced = [&] {
        return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
    };
    // On a loaded machine openbox is now and then turned away by a display that has only just
    // begun to take connections; it is started again then.
    for (int attempt = 1;; ++attempt) {
        _windowManager->start();
        if (waitUntil([&] { return announced() || !_windowManager->running(); }, 20s) &&
            announced())
            return;
        if (attempt == 3 || _windowManager->running())
            throw std::runtime_error("openbox did not start: " +
                                     _windowManager->describe().toStdString());
    }
}

DesktopSession::~DesktopSession() {
    _windowManager.reset();
    _server.reset();
}

QProcessEnvironment DesktopSession::environment(QProcessEnvironment base) const {
    base.insert("DISPLAY", _display);
    base.insert("QT_QPA_PLATFORM", "xcb");
    base.remove("WAYLAND_DISPLAY");
    return base;
}

QString DesktopSession::run(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList DesktopSession::shownWindows(qint64 pid) const {
    return run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts);
}

}  // namespace orvanta::testing
