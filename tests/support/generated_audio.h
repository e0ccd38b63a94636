#pragma once

#include <QByteArray>
#include <QString>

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

}  // namespace orvanta::testing
