#pragma once

#include <QCoro/QCoroTask>
#include <variant>

#include "platform/broadcast.h"

namespace orvanta {

// What an interruption asks of the player.
enum class InterruptionKind { pause, duck, unknown };

// Another application or a call takes the audio (begin) or gives it back (end).
struct InterruptionEvent {
    bool begin = true;
    InterruptionKind kind = InterruptionKind::unknown;
};

// The system's audio session. Platforms without audio-focus events deliver none.
class AudioSession {
public:
    virtual ~AudioSession() = default;

    // Configures the session once for music playback (playback category, media usage, full focus).
    // Never fails: the session ignores its own failures.
    virtual QCoro::Task<> configureForMusic() = 0;

    virtual Broadcast<InterruptionEvent>& interruptions() = 0;
    // The audio route went to the loudspeaker, e.g. headphones were unplugged.
    virtual Broadcast<std::monostate>& becomingNoisy() = 0;
};

}  // namespace orvanta
