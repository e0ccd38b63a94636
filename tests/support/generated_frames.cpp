/*
 * Builds streams of fixed-size frames, each a codec header, the frame's index in five bytes and
 * filler computed from that index. frames() does the work for all three formats, which differ in
 * header and length. mp3FrameIndex() reads back what frames() wrote, so the two must agree on the
 * header length and the 7-bit layout.
 */
#include "support/generated_frames.h"

namespace orvanta::testing {

namespace {

constexpr int mp3HeaderBytes = 4;
// Five groups of 7 bits make 35, enough for a 32-bit index.
constexpr int indexBytes = 5;  // 7 bits each, low bits first

QByteArray frames(int count, quint32 firstIndex, QByteArrayView header, int frameBytes) {
    QByteArray out;
    out.reserve(qsizetype(count) * frameBytes);
    for (int n = 0; n < count; ++n) {
        const quint32 index = firstIndex + quint32(n);
        out.append(header);
        // Index 300 becomes 44, 2, 0, 0, 0, since 300 = 2 * 128 + 44.
        for (int k = 0; k < indexBytes; ++k)
            out.append(char((index >> (7 * k)) & 0x7f));
        for (qsizetype i = header.size() + indexBytes; i < frameBytes; ++i)
            out.append(char((index * 31 + quint32(i)) & 0x7f));
    }
    return out;
}

}  // namespace

QByteArray mp3Frames(int count, quint32 firstIndex) {
    static const char header[mp3HeaderBytes] = {'\xFF', '\xFB', '\x90', '\x44'};
    return frames(count, firstIndex, QByteArrayView(header, mp3HeaderBytes), mp3FrameBytes);
}

QByteArray mp3Frames320(int count, quint32 firstIndex) {
    static const char header[mp3HeaderBytes] = {'\xFF', '\xFB', '\xE0', '\x44'};
    return frames(count, firstIndex, QByteArrayView(header, mp3HeaderBytes), mp3Frame320Bytes);
}

AudioFrame mp3Frame(quint32 index) {
    return AudioFrame(mp3Frames(1, index), mp3FrameSeconds);
}

quint32 mp3FrameIndex(const AudioFrame& frame) {
    quint32 index = 0;
    for (int k = 0; k < indexBytes && mp3HeaderBytes + k < frame.size(); ++k)
        index |= quint32(frame.bytes().at(mp3HeaderBytes + k) & 0x7f) << (7 * k);
    return index;
}

QByteArray aacFrames(int count, quint32 firstIndex) {
    // syncword, MPEG-4, no CRC; LC, 44.1 kHz, 2 channels; 13-bit frame length; fullness 0x7FF
    const int length = aacFrameBytes;
    // The length covers the header too. For 372 bytes the three bytes that carry it are 0x80, 0x2E
    // and 0x9F.
    const char header[] = {'\xFF',
                           '\xF1',
                           '\x50',
                           char(0x80 | (length >> 11)),
                           char((length >> 3) & 0xFF),
                           char(((length & 0x7) << 5) | 0x1F),
                           '\xFC'};
    return frames(count, firstIndex, QByteArrayView(header, 7), aacFrameBytes);
}

}  // namespace orvanta::testing
