#pragma once

#include "engine/engine_services.h"
#include "platform/channel_without_receiver.h"
#include "platform/linux_audio_session.h"
#include "player/engine_source_factory.h"
#include "player/radio_handler.h"

namespace orvanta {

// The real platform pieces around the handler, owned together by the program and by
// orvanta-cli: the engine services, the engine factory, the audio session, and the channels
// "radio/media" (the host's `media` when it attaches one, else without receiver) and
// "radio/locks" (no receiver here).
class SystemPlayback {
public:
    explicit SystemPlayback(EngineServices services, MethodChannel* media = nullptr);

    PlaybackPlatform platform();
    Clock& clock() { return *_services.clock; }

private:
    EngineServices _services;
    EngineSourceFactory _sources;
    LinuxAudioSession _audioSession;
    ChannelWithoutReceiver _noMediaHost{QStringLiteral("radio/media")};
    MethodChannel& _media;
    ChannelWithoutReceiver _locks{QStringLiteral("radio/locks")};
};

}  // namespace orvanta
