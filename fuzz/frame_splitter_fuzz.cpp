// parseHeader and FrameSplitter on arbitrary bytes cut into arbitrary chunks. Beyond not
// crashing: the frames must not depend on the chunking, and each must be what its header says.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "engine/audio_frame.h"

namespace {

using namespace orvanta;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Gives the frames' hashes in order of delivery, checking each frame in the callback and the
// buffer after each chunk.
std::vector<std::uint32_t> hashesOf(const std::vector<QByteArray>& chunks) {
    std::vector<std::uint32_t> hashes;
    FrameSplitter splitter([&](AudioFrame frame) {
        const auto header = parseHeader(frame.bytes(), 0);
        check(header && header->frameLength == frame.size());
        check(header->codec == splitter.codec() && header->sampleRate == splitter.sampleRate());
        // Compared exactly, so duration() has to give the very double this division gives.
        check(frame.duration() == double(header->samplesPerFrame) / header->sampleRate);
        if (const auto silent = silentFrameLike(frame)) {
            check(silent->silent() && silent->hash() == 0 && header->codec == Codec::mp3);
            check(parseHeader(silent->bytes(), 0)->sampleRate == header->sampleRate);
        }
        hashes.push_back(frame.hash());
    });
    qsizetype total = 0;
    for (const auto& chunk : chunks) {
        splitter.add(chunk);
        total += chunk.size();
        check(splitter.unread() <= total);
        // The bound follows all bytes added so far, doubled, with 64 KiB of slack: after 9000
        // bytes, at most 2 * (9000 + 65536) = 149072.
        check(splitter.capacity() <= 2 * (total + 65536));
    }
    return hashes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // This parseHeader gets a bare pointer and no length, so the loop stops when fewer than 7
    // bytes remain. Written as a sum, the test cannot wrap below zero on short input.
    for (std::size_t at = 0; at + 7 <= size; ++at) {
        if (const auto header = parseHeader(data + at)) {
            check(header->frameLength >= 7 && header->samplesPerFrame > 0 &&
                  header->sampleRate > 0);
        }
    }

    FuzzedDataProvider provider(data, size);
    std::vector<QByteArray> chunks;
    QByteArray whole;
    while (provider.remaining_bytes() > 0) {
        // Drawing the length uses up input even when it comes out as 0, so empty chunks occur and
        // the loop still ends.
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(0, 9000);
        const auto bytes = provider.ConsumeBytes<char>(length);
        chunks.emplace_back(bytes.data(), qsizetype(bytes.size()));
        whole += chunks.back();
    }
    check(hashesOf(chunks) == hashesOf({whole}));
    return 0;
}
