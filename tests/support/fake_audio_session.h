#pragma once

#include "platform/audio_session.h"

namespace orvanta::testing {

// An audio session whose events the test publishes on its streams.
class FakeAudioSession final : public AudioSession {
public:
    QCoro::Task<> configureForMusic() override {
        ++configured;
        co_return;
    }
    Broadcast<InterruptionEvent>& interruptions() override { return _interruptions; }
    Broadcast<std::monostate>& becomingNoisy() override { return _noisy; }

    int configured = 0;

private:
    Broadcast<InterruptionEvent> _interruptions;
    Broadcast<std::monostate> _noisy;
};

}  // namespace orvanta::testing
