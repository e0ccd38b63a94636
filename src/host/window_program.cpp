#include "host/window_program.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <cstdio>

#include "platform/completer.h"
#include "platform/curl_http_client.h"
#include "platform/data_folder_lock.h"
#include "platform/stop_signals.h"
#include "platform/system_color_scheme.h"
#include "player/mpv_audio_player.h"
#include "player/system_playback.h"
#include "ui/app_context.h"

namespace orvanta {

QCoro::Task<int> runWindow(QString dataDir) {
    SystemPlayback playback(systemEngineServices());
    Clock& clock = playback.clock();
    const DataFolderLock lock = co_await DataFolderLock::acquire(dataDir, "orvanta", clock);
    Application core = co_await playback.start(dataDir, std::make_unique<MpvAudioPlayer>());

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
        co_await closed;
    }
    AppContext::provide(nullptr);

    co_await core.handler->stop();
    const bool stationsSaved = co_await core.store->saved();
    const bool settingsSaved = co_await core.settings->saved();
    co_return stationsSaved&& settingsSaved ? 0 : 1;
}

}  // namespace orvanta
