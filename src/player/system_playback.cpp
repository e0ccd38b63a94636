/*
 * Bundles the system services into one platform and starts the application on it.
 */
#include "player/system_playback.h"

namespace orvanta {

// _sources takes the member, as the parameter has been moved from by then.
SystemPlayback::SystemPlayback(EngineServices services, MethodChannel* media)
    : _services(std::move(services)), _sources(_services), _media(media ? *media : _noMediaHost) {}

PlaybackPlatform SystemPlayback::platform() {
    return PlaybackPlatform{*_services.clock, _sources, *_services.connectivity,
                            _audioSession,    _media,   _alarm};
}

QCoro::Task<Application> SystemPlayback::start(QString dataDir,
                                               std::unique_ptr<AudioPlayer> player) {
    Application app = co_await startApplication(std::move(dataDir), std::move(player), platform());
    // The platform carries the alarm before a handler exists, so the two are joined afterwards.
    _alarm.attach(*app.handler, *app.settings);
    co_return app;
}

}  // namespace orvanta
