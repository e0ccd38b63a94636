#pragma once

#include <QString>
#include <exception>

#include "platform/errors.h"

namespace orvanta {

// The kind of a failure the audio player reported in its own words (libavformat's, in English:
// "HTTP error 404 Not Found", "Connection refused"); broken when the words say none of them.
Failure playerFailure(const QString& error);

// Whether the player's words say it found no sound output to play on: no sound server answers
// and no sound card opens (mpv's own text for it).
bool noSoundOutput(const QString& error);

// The kind of a failed start or load: the exception's own, else what the player's words say.
Failure playbackFailure(const std::exception& error);

}  // namespace orvanta
