#pragma once

#include "engine/engine_services.h"
#include "platform/channel_without_receiver.h"
#include "platform/linux_audio_session.h"
#include "player/alarm_service.h"
#include "player/engine_source_factory.h"
#include "player/radio_handler.h"
#include "player/startup.h"

namespace orvanta {

// The real platform pieces around the handler, owned together by the program and by
// orvanta-cli: the engine services, the engine factory, the audio session, the channel
// "radio/media" (the host's `media` when it attaches one, else without receiver) and the alarm
// service behind "radio/locks".
class SystemPlayback {
public:
    explicit SystemPlayback(EngineServices services, MethodChannel* media = nullptr);

    PlaybackPlatform platform();
    Clock& clock() { return *_services.clock; }
    AlarmService& alarm() { return _alarm; }

    // The shared start-up order (startApplication) on these pieces, with the alarm service
    // attached to the new handler. The application must be gone before this object.
    QCoro::Task<Application> start(QString dataDir, std::unique_ptr<AudioPlayer> player);

private:
    EngineServices _services;
    EngineSourceFactory _sources;
    LinuxAudioSession _audioSession;
    ChannelWithoutReceiver _noMediaHost{QStringLiteral("radio/media")};
    MethodChannel& _media;
    AlarmService _alarm{*_services.clock};
};

}  // namespace orvanta
