#pragma once

// Real and synthetic audio for the engine tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/audio_frame.h"

namespace orvanta::test {

inline QByteArray readFixture(const QString& name) {
    QFile file(QStringLiteral(ORVANTA_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture");
    return file.readAll();
}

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
    if (frame.size() < 8) return seed;
    std::memcpy(&seed, frame.bytes().constData() + 4, sizeof seed);
    return seed;
}

// Splits `bytes` into chunks of 0 to `maxChunk` bytes, the same way for the same seed.
inline std::vector<QByteArray> randomChunks(const QByteArray& bytes, int maxChunk,
                                            std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> size(0, maxChunk);
    std::vector<QByteArray> chunks;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype n = std::min<qsizetype>(size(random), bytes.size() - at);
        chunks.push_back(bytes.mid(at, n));
        at += n;
    }
    return chunks;
}

}  // namespace orvanta::test
