#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/codec.h"

namespace orvanta {

// What one MPEG audio or ADTS header says about its frame.
struct FrameHeader {
    Codec codec = Codec::mp3;
    int frameLength = 0;  // whole frame in bytes, header included
    int samplesPerFrame = 0;
    int sampleRate = 0;

    bool operator==(const FrameHeader&) const = default;
};

// Parses the header at `bytes[0..6]`; the caller guarantees 7 readable bytes.
std::optional<FrameHeader> parseHeader(const std::uint8_t* bytes);
// Parses the header at `position`; none when fewer than 7 bytes remain there.
std::optional<FrameHeader> parseHeader(QByteArrayView bytes, qsizetype position);

// 32-bit FNV-1a over `size` bytes: the identity of a frame's audio.
inline std::uint32_t _fnv1a(const char* data, std::size_t size) {
    std::uint32_t hash = 0x811C9DC5u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<std::uint8_t>(data[i]);
        hash *= 0x01000193u;
    }
    return hash;
}

// One whole compressed frame. Immutable; copies share the same bytes (QByteArray is implicitly
// shared), so the assembler's history and the engine's queue hold one allocation per frame.
class AudioFrame {
public:
    // `bytes` must own its data (not a raw-data view). The hash is 0 for a silent frame.
    AudioFrame(QByteArray bytes, double duration, bool silent = false);

    const QByteArray& bytes() const { return _bytes; }
    qsizetype size() const { return _bytes.size(); }
    double duration() const { return _duration; }
    bool silent() const { return _silent; }
    std::uint32_t hash() const { return _hash; }

    // Two frames carry the same audio when their hashes and byte lengths are equal.
    bool sameAudio(const AudioFrame& other) const {
        return _hash == other._hash && _bytes.size() == other._bytes.size();
    }

private:
    QByteArray _bytes;
    double _duration;
    bool _silent;
    std::uint32_t _hash;
};

// A silent MPEG frame shaped like `frame` (same version, layer, rate and bitrate; no CRC, no
// padding; all zero after the 4 header bytes). None for AAC and for frames under 7 bytes.
std::optional<AudioFrame> silentFrameLike(const AudioFrame& frame);

// Cuts an arbitrary sequence of byte chunks into whole frames. Locks on when two consecutive
// headers agree; while locked each frame stands on its own header. After the first lock only
// frames of that codec and sampling rate are accepted, for the splitter's whole life.
// Each frame's bytes are copied once, out of the working buffer into the frame.
class FrameSplitter {
public:
    using FrameCallback = std::function<void(AudioFrame)>;

    explicit FrameSplitter(FrameCallback onFrame);

    // Appends a chunk of any length and delivers, synchronously, every frame it completes.
    void add(QByteArrayView chunk);

    std::optional<Codec> codec() const { return _codec; }
    std::optional<int> sampleRate() const { return _sampleRate; }
    bool synced() const { return _synced; }
    // Bytes received but not yet consumed (a partial frame, or bytes awaiting a second header).
    qsizetype unread() const { return _end - _start; }
    qsizetype capacity() const { return _capacity; }

private:
    void _append(QByteArrayView chunk);
    void _process();
    void _emit(const FrameHeader& header);
    bool _agrees(const FrameHeader& header) const;

    FrameCallback _onFrame;
    std::unique_ptr<char[]> _buf;
    qsizetype _capacity;
    qsizetype _start = 0;
    qsizetype _end = 0;
    bool _synced = false;
    std::optional<Codec> _codec;
    std::optional<int> _sampleRate;
};

}  // namespace orvanta
