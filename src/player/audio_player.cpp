/*
 * Gives each player state its fixed lowercase name.
 */
#include "player/audio_player.h"

namespace orvanta {

QString processingStateName(ProcessingState state) {
    switch (state) {
        case ProcessingState::idle:
            return QStringLiteral("idle");
        case ProcessingState::loading:
            return QStringLiteral("loading");
        case ProcessingState::buffering:
            return QStringLiteral("buffering");
        case ProcessingState::ready:
            return QStringLiteral("ready");
        case ProcessingState::completed:
            return QStringLiteral("completed");
    }
    // Reached only by a value outside the enum. Without a default case the compiler can warn when
    // a new state has no name here.
    return QStringLiteral("idle");
}

}  // namespace orvanta
