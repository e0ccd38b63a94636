/*
 * Reads MPEG audio and ADTS headers and uses them to cut a byte stream into whole frames.
 * FrameSplitter appends each chunk to one working buffer, then walks it from `_start`, delivering
 * frames until too few bytes are left to decide. To lock on it needs two matching headers in a
 * row; once locked, one valid header per frame is enough. The same header parser also gives the
 * length and duration of the silent frames built here.
 */
#include "engine/audio_frame.h"

#include <algorithm>
#include <cstring>

namespace orvanta {

namespace {

// Indexed by the four-bit ADTS rate index; parseAdts rejects 13 to 15, which would read past the
// end.
constexpr int adtsRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                               22050, 16000, 12000, 11025, 8000,  7350};

// Indexed by version bits (3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5; 1 is reserved).
constexpr int mpegRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// kbit/s by bitrate index 0..14 (ISO/IEC 11172-3 and 13818-3).
constexpr int mpeg1Layer1[15] = {0,   32,  64,  96,  128, 160, 192, 224,
                                 256, 288, 320, 352, 384, 416, 448};
constexpr int mpeg1Layer2[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int mpeg1Layer3[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int mpeg2Layer1[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
constexpr int mpeg2Layer23[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

std::optional<FrameHeader> parseAdts(const std::uint8_t* b) {
    const int rateIndex = (b[2] >> 2) & 0x0F;
    if (rateIndex >= 13)
        return std::nullopt;
    // The 13-bit length is spread over three bytes: two low bits of b[3], all of b[4], three high
    // bits of b[5]. With 0, 46 and 3 in those places it is 46 * 8 + 3 = 371 bytes. It counts the
    // header, so a value under 7 is impossible.
    const int length = ((b[3] & 0x03) << 11) | (b[4] << 3) | (b[5] >> 5);
    if (length < 7)
        return std::nullopt;
    // The two low bits of b[6] hold the number of 1024-sample blocks minus one.
    return FrameHeader{Codec::aac, length, ((b[6] & 0x03) + 1) * 1024, adtsRates[rateIndex]};
}

std::optional<FrameHeader> parseMpeg(const std::uint8_t* b) {
    const int version = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    // Bitrate index 0 means free format, which gives no rate to compute a length from. Rejecting
    // index 15 and rate index 3 also keeps the table lookups in range, and the reserved version
    // would divide by a zero rate.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3) {
        return std::nullopt;
    }
    const bool mpeg1 = version == 3;
    const int layer = 4 - layerBits;  // bits 3, 2, 1 are Layers I, II, III
    const int padding = (b[2] >> 1) & 1;
    const int rate = mpegRates[version][rateIndex];

    const int* kbits = nullptr;
    if (mpeg1) {
        kbits = layer == 1 ? mpeg1Layer1 : layer == 2 ? mpeg1Layer2 : mpeg1Layer3;
    } else {
        kbits = layer == 1 ? mpeg2Layer1 : mpeg2Layer23;
    }
    const int bps = kbits[bitrateIndex] * 1000;

    if (layer == 1)
        return FrameHeader{Codec::mp3, (12 * bps / rate + padding) * 4, 384, rate};
    // 1152 samples are 144 bytes per bit-per-sample. Layer III at 128 kbit/s and 44100 Hz gives
    // 417 after rounding down, or 418 with the padding bit set.
    if (layer == 2 || mpeg1)
        return FrameHeader{Codec::mp3, 144 * bps / rate + padding, 1152, rate};
    // MPEG-2 and 2.5 Layer III frames hold half the samples, hence 72 in place of 144.
    return FrameHeader{Codec::mp3, 72 * bps / rate + padding, 576, rate};
}

constexpr qsizetype initialCapacity = 65536;
constexpr qsizetype headerBytes = 7;

}  // namespace

std::optional<FrameHeader> parseHeader(const std::uint8_t* b) {
    if (b[0] != 0xFF)
        return std::nullopt;
    // ADTS has twelve sync bits and zero layer bits; the mask ignores the version and CRC bits. So
    // 0xF1 is ADTS, while 0xFB leaves 0xF2 and goes on to the MPEG test. ADTS also passes that
    // wider test, where its zero layer bits would be refused, so it is checked first.
    if ((b[1] & 0xF6) == 0xF0)
        return parseAdts(b);
    if ((b[1] & 0xE0) == 0xE0)
        return parseMpeg(b);
    return std::nullopt;
}

std::optional<FrameHeader> parseHeader(QByteArrayView bytes, qsizetype position) {
    if (position < 0 || bytes.size() - position < headerBytes)
        return std::nullopt;
    return parseHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()) + position);
}

// The hash reads `_bytes`, not the moved-from parameter; this relies on `_bytes` being declared
// first in the class.
AudioFrame::AudioFrame(QByteArray bytes, double duration, bool silent)
    : _bytes(std::move(bytes)),
      _duration(duration),
      _silent(silent),
      _hash(silent ? 0 : _fnv1a(_bytes.constData(), static_cast<std::size_t>(_bytes.size()))) {}

std::optional<AudioFrame> silentFrameLike(const AudioFrame& frame) {
    if (frame.size() < headerBytes)
        return std::nullopt;
    std::uint8_t head[headerBytes];
    std::memcpy(head, frame.bytes().constData(), headerBytes);
    head[1] |= 0x01;                              // protection absent: no CRC
    head[2] &= static_cast<std::uint8_t>(~0x02);  // no padding
    // Parsed after the bits are changed, so the length is that of the unpadded frame: 417 bytes
    // for a 418-byte original.
    const auto header = parseHeader(head);
    if (!header || header->codec != Codec::mp3)
        return std::nullopt;
    QByteArray bytes(header->frameLength, '\0');
    std::memcpy(bytes.data(), head, 4);
    return AudioFrame(std::move(bytes),
                      static_cast<double>(header->samplesPerFrame) / header->sampleRate, true);
}

FrameSplitter::FrameSplitter(FrameCallback onFrame)
    : _onFrame(std::move(onFrame)), _buf(new char[initialCapacity]), _capacity(initialCapacity) {}

void FrameSplitter::add(QByteArrayView chunk) {
    _append(chunk);
    _process();
}

void FrameSplitter::_append(QByteArrayView chunk) {
    const qsizetype n = chunk.size();
    if (n == 0)
        return;
    // No room behind the unread bytes: they move to the front of this buffer, or of a larger one
    // if twice the needed space exceeds the capacity. With 65536 bytes, 1000 unread and 4000 new
    // ones need 10000 and stay; 40000 and 30000 need 140000 and force a new buffer.
    if (_end + n > _capacity) {
        const qsizetype live = _end - _start;
        const qsizetype needed = 2 * (live + n);
        if (needed > _capacity) {
            std::unique_ptr<char[]> grown(new char[needed]);
            std::memcpy(grown.get(), _buf.get() + _start, live);
            _buf = std::move(grown);
            _capacity = needed;
        } else {
            // The old and new ranges may overlap, which memcpy does not allow.
            std::memmove(_buf.get(), _buf.get() + _start, live);
        }
        _start = 0;
        _end = live;
    }
    std::memcpy(_buf.get() + _end, chunk.data(), n);
    _end += n;
}

// Before the first lock both values are empty and every valid header agrees.
bool FrameSplitter::_agrees(const FrameHeader& header) const {
    return (!_codec || *_codec == header.codec) &&
           (!_sampleRate || *_sampleRate == header.sampleRate);
}

void FrameSplitter::_process() {
    while (_end - _start >= headerBytes) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(_buf.get());
        const auto header = parseHeader(data + _start);
        if (_synced) {
            if (!header || !_agrees(*header)) {
                // `_start` stays put, so the next pass examines the same bytes again under the
                // stricter two-header rule.
                _synced = false;
                continue;
            }
            if (_end - _start < header->frameLength)
                return;
            _emit(*header);
            continue;
        }
        if (header && _agrees(*header)) {
            const qsizetype next = _start + header->frameLength;
            // The candidate can't be confirmed until the following header has arrived too; the
            // bytes wait for the next add().
            if (_end < next + headerBytes)
                return;
            const auto second = parseHeader(data + next);
            if (second && second->codec == header->codec &&
                second->sampleRate == header->sampleRate) {
                _synced = true;
                _codec = header->codec;
                _sampleRate = header->sampleRate;
                _emit(*header);
                continue;
            }
        }
        // No frame starts here, or the second header contradicts it: try one byte further on.
        ++_start;
    }
}

void FrameSplitter::_emit(const FrameHeader& header) {
    QByteArray bytes(_buf.get() + _start, header.frameLength);
    // Advanced before the callback, so unread() no longer counts this frame while it is being
    // delivered.
    _start += header.frameLength;
    _onFrame(AudioFrame(std::move(bytes),
                        static_cast<double>(header.samplesPerFrame) / header.sampleRate));
}

}  // namespace orvanta
