/*
 * Derives a media session's buttons and processing state from two flags, and spells the buttons as
 * text for the Qt property.
 */
#include "player/transport_state.h"

namespace orvanta {

TransportState TransportState::of(bool playing, bool loading) {
    TransportState state;
    state._controls = {MediaControl::skipToPrevious,
                       playing ? MediaControl::stop : MediaControl::play, MediaControl::skipToNext};
    state._playing = playing;
    // Loading is tested first: of(true, true) reports loading, while the middle button, which
    // depends on playing alone, is already stop.
    state._processingState = loading   ? ProcessingState::loading
                             : playing ? ProcessingState::ready
                                       : ProcessingState::idle;
    return state;
}

QStringList TransportState::controlNames() const {
    QStringList names;
    for (const auto control : _controls) {
        // There is no default branch: a control without a case here would be left out of the list.
        switch (control) {
            case MediaControl::skipToPrevious:
                names << QStringLiteral("skipToPrevious");
                break;
            case MediaControl::play:
                names << QStringLiteral("play");
                break;
            case MediaControl::stop:
                names << QStringLiteral("stop");
                break;
            case MediaControl::skipToNext:
                names << QStringLiteral("skipToNext");
                break;
        }
    }
    return names;
}

}  // namespace orvanta
