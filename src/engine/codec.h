#pragma once

#include <QObject>
#include <QString>

namespace orvanta {
Q_NAMESPACE

// MPEG audio frames of any version and layer, or AAC in ADTS frames.
enum class Codec { mp3, aac };
Q_ENUM_NS(Codec)

// The name as displays show it: "MP3", "AAC".
inline QString codecDisplayName(Codec codec) {
    return codec == Codec::mp3 ? "MP3" : "AAC";
}
// The member name: "mp3", "aac" (also the loopback path's extension).
inline QString codecName(Codec codec) {
    return codec == Codec::mp3 ? "mp3" : "aac";
}

}  // namespace orvanta
