#pragma once

#include "platform/audio_session.h"

namespace orvanta {

// The audio session on Linux. The sound servers here (PipeWire, PulseAudio) mix every client and
// apply their own routing and ducking policy; they give applications no audio focus to request
// and send them no interruption or unplug events. So there is nothing to configure, and both
// streams stay silent.
class LinuxAudioSession final : public AudioSession {
public:
    QCoro::Task<> configureForMusic() override;
    Broadcast<InterruptionEvent>& interruptions() override { return _interruptions; }
    Broadcast<std::monostate>& becomingNoisy() override { return _becomingNoisy; }

private:
    Broadcast<InterruptionEvent> _interruptions;
    Broadcast<std::monostate> _becomingNoisy;
};

}  // namespace orvanta
