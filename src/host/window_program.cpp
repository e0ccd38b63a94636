#include "host/window_program.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <optional>

#include "host/first_frame.h"
#include "host/media_controls.h"
#include "host/mpris_service.h"
#include "host/running_instance.h"
#include "host/title_notifications.h"
#include "host/tray_icon.h"
#include "host/window_placement.h"
#include "platform/completer.h"
#include "platform/curl_http_client.h"
#include "platform/stop_signals.h"
#include "platform/system_color_scheme.h"
#include "player/mpv_audio_player.h"
#include "player/system_playback.h"
#include "ui/shared/app_context.h"
#include "ui/shared/limited_network_access.h"
#include "ui/shared/logo_image_provider.h"

namespace orvanta {

namespace {

// Shows the window, minimised or hidden in the tray, where it was, and makes it active.
std::function<void()> showWindow(QWindow& window) {
    return [&window] {
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.requestActivate();
    };
}

}  // namespace

QCoro::Task<int> runWindow(QString dataDir, CatalogServers catalogServers, AudioOutput output,
                           WindowSession session) {
    // Outlives the handler, which holds it as its channel "radio/media".
    MediaControls mediaControls;
    SystemPlayback playback(systemEngineServices(), &mediaControls);
    Clock& clock = playback.clock();
    const std::optional<DataFolderLock> lock = co_await lockOrRaiseRunning(dataDir, clock);
    if (!lock)
        co_return 0;  // the window that has this folder open is shown instead
    Application core = co_await playback.start(dataDir, std::make_unique<MpvAudioPlayer>(output));

    SystemColorScheme desktop;
    Appearance appearance(*core.settings, desktop, [] { return QLocale::system().uiLanguages(); });
    AppContext context({
        .handler = *core.handler,
        .store = *core.store,
        .settings = *core.settings,
        .history = *core.history,
        .recorder = *core.recorder,
        .clock = clock,
        .appearance = appearance,
        .checkLink =
            [&clock](QString link) {
                return checkLink(
                    std::move(link),
                    LinkCheckContext{clock, [] { return std::make_unique<CurlHttpClient>(); }});
            },
        .openCatalog =
            [&clock, &catalogServers] {
                return std::make_unique<RadioBrowser>(std::make_unique<CurlHttpClient>(), clock,
                                                      catalogServers);
            },
    });
    AppContext::provide(&context);

    {
        LimitedNetworkAccessFactory networkAccess(logoCacheDir());
        QQmlApplicationEngine engine;
        engine.setNetworkAccessManagerFactory(&networkAccess);
        engine.addImageProvider(LogoImageProvider::scheme, new LogoImageProvider(networkAccess));
        QObject::connect(&appearance, &Appearance::languageChanged, &engine,
                         &QQmlEngine::retranslate);
        engine.load(QUrl(QStringLiteral("qrc:/Orvanta/RadioApp.qml")));
        auto* window = engine.rootObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window) {
            std::fputs("orvanta: the window could not be made\n", stderr);
            co_return 1;
        }
        reportFirstFrame(*window);
        WindowPlacementFile placement(*window, dataDir);
        placement.restoreAndShow();
        context.sight().follow(*window);
        // The alarm's screen is there to be answered: a ringing alarm brings the window back
        // from the tray or the task bar, in front.
        RadioHandler& handler = *core.handler;
        QObject::connect(&handler, &RadioHandler::alarmRingingChanged, window,
                         [&handler, raise = showWindow(*window)] {
                             if (handler.alarmRinging())
                                 raise();
                         });
        // What talks to the session bus comes after the first frame: connecting to the bus and
        // the tray's and the names' requests each wait for its answer.
        std::optional<TrayIcon> tray;
        std::optional<TitleNotifications> notifications;
        std::optional<MprisService> mpris;
        afterFirstFrame(*window, [&] {
            // Quit, from any of its places, is a close request like the window's own, so the
            // placement is saved and the session ends as it does.
            tray.emplace(*window, context, showWindow(*window));
            QObject::connect(&context, &AppContext::quitRequested, &*tray, &TrayIcon::quit);
            notifications.emplace(*core.history, *core.settings,
                                  [window] { return window->isActive(); });
            // The desktop's controls go with the window, before playback stops.
            mpris.emplace(
                mediaControls, *core.settings,
                WindowActions{.raise = showWindow(*window), .quit = [&tray] { tray->quit(); }});
        });
        co_await session(*window);
    }
    AppContext::provide(nullptr);

    co_await core.handler->stop();
    const bool stationsSaved = co_await core.store->saved();
    const bool settingsSaved = co_await core.settings->saved();
    const bool historySaved = co_await core.history->saved();
    co_return stationsSaved&& settingsSaved&& historySaved ? 0 : 1;
}

QCoro::Task<> untilClosed(QQuickWindow& window) {
    Completer<> closed;
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &window,
                     [closed]() mutable { closed.complete(); });
    // A session that ends asks with SIGTERM: the same clean close as the window's.
    const StopSignals stopSignals([closed]() mutable { closed.complete(); });
    co_await closed;
}

}  // namespace orvanta
