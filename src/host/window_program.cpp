#include "host/window_program.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QWindow>
#include <cstdio>

#include "host/media_controls.h"
#include "host/mpris_service.h"
#include "platform/completer.h"
#include "platform/curl_http_client.h"
#include "platform/data_folder_lock.h"
#include "platform/stop_signals.h"
#include "platform/system_color_scheme.h"
#include "player/mpv_audio_player.h"
#include "player/startup.h"
#include "player/system_playback.h"
#include "ui/app_context.h"

namespace orvanta {

namespace {

WindowActions windowActions(QWindow& window, Completer<> closed) {
    return {
        .raise =
            [&window] {
                window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
                window.show();
                window.raise();
                window.requestActivate();
            },
        .quit = [closed]() mutable { closed.complete(); },
    };
}

}  // namespace

QCoro::Task<int> runWindow(QString dataDir) {
    // Outlives the handler, which holds it as its channel "radio/media".
    MediaControls mediaControls;
    SystemPlayback playback(systemEngineServices(), &mediaControls);
    Clock& clock = playback.clock();
    const DataFolderLock lock = co_await DataFolderLock::acquire(dataDir, "orvanta", clock);
    Application core =
        co_await startApplication(dataDir, std::make_unique<MpvAudioPlayer>(), playback.platform());

    SystemColorScheme desktop;
    Appearance appearance(*core.settings, desktop, [] { return QLocale::system().uiLanguages(); });
    AppContext context({
        .handler = *core.handler,
        .store = *core.store,
        .settings = *core.settings,
        .clock = clock,
        .appearance = appearance,
        .checkLink =
            [&clock](QString link) {
                return checkLink(
                    std::move(link),
                    LinkCheckContext{clock, [] { return std::make_unique<CurlHttpClient>(); }});
            },
    });
    AppContext::provide(&context);

    Completer<> closed;
    {
        QQmlApplicationEngine engine;
        QObject::connect(&appearance, &Appearance::languageChanged, &engine,
                         &QQmlEngine::retranslate);
        QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed,
                         [closed]() mutable { closed.complete(); });
        // A session that ends asks with SIGTERM: the same clean close as the window's.
        const StopSignals stopSignals([closed]() mutable { closed.complete(); });
        engine.load(QUrl(QStringLiteral("qrc:/Orvanta/RadioApp.qml")));
        if (engine.rootObjects().isEmpty()) {
            std::fputs("orvanta: the window could not be made\n", stderr);
            co_return 1;
        }
        // The desktop's controls go with the window, before playback stops.
        const MprisService mpris(
            mediaControls, windowActions(*qobject_cast<QWindow*>(engine.rootObjects()[0]), closed));
        co_await closed;
    }
    AppContext::provide(nullptr);

    co_await core.handler->stop();
    const bool stationsSaved = co_await core.store->saved();
    const bool settingsSaved = co_await core.settings->saved();
    co_return stationsSaved&& settingsSaved ? 0 : 1;
}

}  // namespace orvanta
