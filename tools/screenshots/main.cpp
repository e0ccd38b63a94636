// orvanta-screenshots: renders the program's screens to PNG files. It builds the window as the
// program does, on the given data folder with a silent player, resizes it, and for each scene
// of scenes.h opens it the way the screens themselves do and grabs the window. The catalog is a
// local stand-in that answers with a fixture.
// Usage: orvanta-screenshots --data-dir DIR --size WIDTHxHEIGHT --out PREFIX
//        (writes PREFIX-SCENE.png for each scene)

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QCoro/QCoroTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "catalog_server.h"
#include "find_item.h"
#include "host/renderer_choice.h"
#include "host/window_program.h"
#include "scene_actions.h"
#include "scenes.h"

Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

using namespace std::chrono_literals;

namespace orvanta {
namespace {

// Long enough for the controls' transitions (at most 400 ms in the Material style).
constexpr auto kSettleTime = 800ms;

QObject* findOpener(QQuickWindow& window, const QString& name) {
    if (QObject* item = findItem(window.contentItem(), name))
        return item;
    return window.findChild<QObject*>(name);
}

void pressEscape(QQuickWindow& window) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &press);
    QGuiApplication::sendEvent(&window, &release);
}

QCoro::Task<> shootScenes(QQuickWindow& window, CatalogServer& catalog, QSize size, QString prefix,
                          bool& failed) {
    window.resize(size);
    new SceneActions(window);  // owned by the window
    // Keys reach a popup only in the active window, as on a desktop.
    window.requestActivate();
    co_await QCoro::sleepFor(kSettleTime);
    for (const Scene& scene : kScenes) {
        catalog.answer = scene.catalog;
        if (scene.opener) {
            QObject* opener = findOpener(window, scene.opener);
            if (!opener && scene.optional)
                continue;
            if (opener && scene.property)
                opener->setProperty(scene.property, QString::fromUtf8(scene.value));
            if (!opener || !QMetaObject::invokeMethod(opener, scene.function)) {
                std::fprintf(stderr, "orvanta-screenshots: %s: cannot call %s.%s()\n", scene.name,
                             scene.opener, scene.function);
                failed = true;
                continue;
            }
            co_await QCoro::sleepFor(kSettleTime);
        }
        const QString path = QString("%1-%2.png").arg(prefix, scene.name);
        if (!window.grabWindow().save(path)) {
            std::fprintf(stderr, "orvanta-screenshots: cannot write %s\n", qPrintable(path));
            failed = true;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        if (scene.opener) {
            pressEscape(window);
            co_await QCoro::sleepFor(kSettleTime);
        }
    }
}

QCoro::Task<> run(QString dataDir, QSize size, QString prefix, int& exitCode) {
    bool failed = false;
    CatalogServer catalog;
    // Named: GCC 12 mishandles a braced temporary in a co_await call.
    CatalogServers servers = CatalogServers::only(catalog.url());
    try {
        exitCode = co_await runWindow(std::move(dataDir), std::move(servers), AudioOutput::null,
                                      [&](QQuickWindow& window) {
                                          return shootScenes(window, catalog, size, prefix, failed);
                                      });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-screenshots: %s\n", error.what());
        exitCode = 1;
    }
    if (failed && exitCode == 0)
        exitCode = 1;
    QCoreApplication::exit(exitCode);
}

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
    // Widgets for the tray icon's menu.
    QApplication app(argc, argv);
    QGuiApplication::setOrganizationName("Orvanta Works");
    QGuiApplication::setApplicationName("Orvanta");
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.addOptions({
        {"data-dir", "The data folder to show.", "DIR"},
        {"size", "The window's size.", "WIDTHxHEIGHT", "960x680"},
        {"out", "Path and first part of each picture's name.", "PREFIX"},
    });
    parser.addHelpOption();
    parser.process(app);
    const QStringList size = parser.value("size").split('x');
    if (!parser.isSet("data-dir") || !parser.isSet("out") || size.size() != 2 ||
        size[0].toInt() <= 0 || size[1].toInt() <= 0) {
        std::fputs("usage: orvanta-screenshots --data-dir DIR --size WIDTHxHEIGHT --out PREFIX\n",
                   stderr);
        return 2;
    }
    QQuickStyle::setStyle("Material");
    orvanta::applyRendererChoice();

    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        orvanta::run(parser.value("data-dir"), QSize(size[0].toInt(), size[1].toInt()),
                     parser.value("out"), exitCode);
    });
    app.exec();
    return exitCode;
}
