#pragma once

// Real audio and chunkings for the engine tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/audio_frame.h"
#include "support/synthetic_frames.h"

namespace orvanta::test {

inline QByteArray readFixture(const QString& name) {
    QFile file(QStringLiteral(ORVANTA_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture");
    return file.readAll();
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
