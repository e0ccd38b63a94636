#include "player/system_playback.h"

namespace orvanta {

SystemPlayback::SystemPlayback(EngineServices services, MethodChannel* media)
    : _services(std::move(services)), _sources(_services), _media(media ? *media : _noMediaHost) {}

PlaybackPlatform SystemPlayback::platform() {
    return PlaybackPlatform{*_services.clock, _sources, *_services.connectivity,
                            _audioSession,    _media,   _locks};
}

}  // namespace orvanta
