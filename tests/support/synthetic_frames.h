#pragma once

// Synthetic MPEG frames for tests, benchmarks and fuzz targets (header-only: no test framework).

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/audio_frame.h"

namespace orvanta::test {

// A 417-byte MPEG-1 Layer III frame (128 kbit/s, 44100 Hz, no padding) that carries `seed` in
// its first body bytes, followed by bytes pseudo-random from it: distinct seeds, distinct audio.
inline AudioFrame syntheticFrame(std::uint32_t seed) {
    QByteArray bytes(417, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFB);
    bytes[2] = char(0x90);
    bytes[3] = char(0x64);
    std::memcpy(bytes.data() + 4, &seed, sizeof seed);
    std::mt19937 random(seed);
    for (qsizetype i = 8; i < bytes.size(); ++i)
        bytes[i] = char(random() & 0xFF);
    return AudioFrame(bytes, 1152.0 / 44100.0);
}

inline std::uint32_t seedOf(const AudioFrame& frame) {
    std::uint32_t seed = 0;
    if (frame.size() < 8)
        return seed;
    std::memcpy(&seed, frame.bytes().constData() + 4, sizeof seed);
    return seed;
}

}  // namespace orvanta::test
