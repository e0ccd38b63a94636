// orvanta: the radio player's window.

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QQuickStyle>
#include <QTimer>
#include <cstdio>

#include "host/command_line.h"
#include "host/renderer_choice.h"
#include "host/window_program.h"
#include "platform/app_data_dir.h"

Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {

QCoro::Task<> run(orvanta::CommandLine line, int& exitCode) {
    try {
        QString dataDir = line.dataDir ? *line.dataDir : orvanta::appDataDir();
        exitCode = co_await orvanta::runWindow(std::move(dataDir), std::move(line.catalogServers),
                                               orvanta::AudioOutput::system, orvanta::untilClosed);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: %s\n", error.what());
        exitCode = 1;
    }
    QCoreApplication::exit(exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the display is opened: --help and --version need none.
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    const orvanta::CommandLine line = orvanta::readCommandLine(arguments);
    if (line.exitCode)
        return *line.exitCode;

    // Widgets for the tray icon's menu.
    QApplication app(argc, argv);
    QGuiApplication::setOrganizationName("Orvanta Works");
    QGuiApplication::setApplicationName("Orvanta");
    QGuiApplication::setApplicationVersion(orvanta::kVersion);
    QGuiApplication::setDesktopFileName("works.orvanta.Orvanta");
    // The window's close ends the run only after playback has stopped and the files are saved.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QQuickStyle::setStyle("Material");
    orvanta::applyRendererChoice();

    int exitCode = 0;
    QTimer::singleShot(0, [&] { run(line, exitCode); });
    app.exec();
    return exitCode;
}
