#pragma once

#include <QByteArray>

#include "engine/audio_frame.h"

namespace orvanta::testing {

// Valid audio frames with made-up contents: every frame's payload differs (it carries the
// frame's index), so a stream of them never repeats within 2^32 frames and overlaps between
// connections can be found. Payload bytes stay below 0x80 and hold no false sync words.
// No test framework needed: benchmarks and fuzz targets use them too.

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, stereo: 417 bytes and 1152 samples per frame.
QByteArray mp3Frames(int count, quint32 firstIndex = 0);
inline constexpr int mp3FrameBytes = 417;
inline constexpr double mp3FrameSeconds = 1152.0 / 44100.0;
// The same at 320 kbit/s, the highest MPEG-1 rate: 1044 bytes per frame (no padding).
QByteArray mp3Frames320(int count, quint32 firstIndex = 0);
inline constexpr int mp3Frame320Bytes = 1044;
// Frame `index` of mp3Frames as one frame.
AudioFrame mp3Frame(quint32 index);
// The index an MP3 frame of mp3Frames carries.
quint32 mp3FrameIndex(const AudioFrame& frame);

// AAC LC in ADTS, 44.1 kHz, stereo: 372 bytes and 1024 samples per frame.
QByteArray aacFrames(int count, quint32 firstIndex = 0);
inline constexpr int aacFrameBytes = 372;
inline constexpr double aacFrameSeconds = 1024.0 / 44100.0;

}  // namespace orvanta::testing
