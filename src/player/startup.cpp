/*
 * Brings up the program's objects one after another in a coroutine, later ones built on earlier
 * ones.
 */
#include "player/startup.h"

namespace orvanta {

QCoro::Task<Application> startApplication(QString dataDir, std::unique_ptr<AudioPlayer> player,
                                          PlaybackPlatform platform) {
    co_await platform.audioSession.configureForMusic();
    Application app;
    app.store = co_await StationStore::open(dataDir, platform.clock);
    app.settings = co_await AppSettings::open(dataDir);
    app.history = SongHistory::open(dataDir, platform.clock);
    app.handler =
        std::make_unique<RadioHandler>(*app.store, *app.settings, std::move(player), platform);
    app.history->follow(*app.handler);
    // The recorder keeps references to the handler and the settings; both live on the heap, so
    // moving app out leaves them valid.
    app.recorder = std::make_unique<SongRecorder>(*app.handler, *app.settings, platform.clock);
    co_return app;
}

}  // namespace orvanta
