#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace orvanta::testing {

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

}  // namespace orvanta::testing
