#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace orvanta::testing {

// Test material made with ffmpeg once per test program, in a temporary folder removed at exit.
struct GeneratedAudio {
    QString path;
    QByteArray bytes;
};

// 60 s of pink noise as MP3, MPEG-1 Layer III, 128 kbit/s, 44.1 kHz stereo, without an ID3 tag or
// an info frame: the file is nothing but audio frames. Noise makes every frame's bytes distinct,
// so a frame of a recording tells where in the file it came from. The same on every run.
const GeneratedAudio& generatedMp3();

// Bit rate of generatedMp3(), in bytes per second of audio.
inline constexpr int kGeneratedMp3BytesPerSecond = 16000;

struct HlsSegment {
    QString name;  // file name, as a playlist lists it
    double seconds;
    QByteArray bytes;
};

// 120 s of pink noise as AAC-LC (mono, 22.05 kHz, 32 kbit/s) in MPEG-TS segments of about 2 s,
// in order.
const std::vector<HlsSegment>& generatedHlsSegments();

}  // namespace orvanta::testing
