/*
 * Makes the audio test material by running ffmpeg on seeded noise and reading the results back
 * into memory. generatedMp3() and generatedHlsSegments() each make theirs on the first call and
 * return the same static object afterwards, so a test that needs one does not wait for the other.
 * Both write into one shared temporary folder.
 */
#include "support/generated_audio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "support/tools.h"

namespace orvanta::testing {

namespace {

constexpr int kMp3Seconds = 60;
constexpr int kHlsSeconds = 120;

QTemporaryDir& materialDir() {
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    return dir;
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Options of a command line, written as one text.
QStringList options(const char* text) {
    // Splits at each space, so an argument that may hold one, such as a path, has to be appended
    // on its own.
    return QString(text).split(' ');
}

// ffmpeg reading seeded pink noise, the same on every run.
QStringList noiseInput(int seed, int sampleRate, int seconds) {
    return options("-nostdin -hide_banner -loglevel error -y -f lavfi -i")
           << QString("anoisesrc=seed=%1:color=pink:amplitude=0.25:sample_rate=%2:duration=%3")
                  .arg(seed)
                  .arg(sampleRate)
                  .arg(seconds);
}

GeneratedAudio makeMp3() {
    const QString path = materialDir().filePath("noise.mp3");
    runTool("ffmpeg",
            noiseInput(7, 44100, kMp3Seconds)
                << options("-ac 2 -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0")
                << path);
    return {path, readWhole(path)};
}

// Segments in the order and with the durations of the VOD playlist ffmpeg writes beside them.
std::vector<HlsSegment> makeHlsSegments() {
    QDir dir(materialDir().path());
    dir.mkpath("hls");
    dir.cd("hls");
    runTool("ffmpeg", noiseInput(11, 22050, kHlsSeconds)
                          << options("-ac 1 -c:a aac -b:a 32k -f hls -hls_time 2")
                          << options("-hls_playlist_type vod -hls_segment_type mpegts")
                          << "-hls_segment_filename" << dir.filePath("seg%03d.ts")
                          << dir.filePath("index.m3u8"));

    std::vector<HlsSegment> segments;
    double seconds = 0;
    for (const QByteArray& raw : readWhole(dir.filePath("index.m3u8")).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("#EXTINF:")) {
            // Takes the text between the tag and the comma: in "#EXTINF:2.020000," the comma is at
            // 16, so 8 characters are read. The value is kept until the file name on a later line
            // completes the segment.
            seconds = line.mid(8, line.indexOf(',') - 8).toDouble();
        } else if (!line.isEmpty() && !line.startsWith('#')) {
            const QString name = QString::fromUtf8(line);
            segments.push_back({name, seconds, readWhole(dir.filePath(name))});
        }
    }
    if (segments.empty())
        throw std::runtime_error("ffmpeg wrote no HLS segments");
    return segments;
}

}  // namespace

const GeneratedAudio& generatedMp3() {
    // If makeMp3() throws, the static stays uninitialised and the next call tries again.
    static const GeneratedAudio audio = makeMp3();
    return audio;
}

const std::vector<HlsSegment>& generatedHlsSegments() {
    static const std::vector<HlsSegment> segments = makeHlsSegments();
    return segments;
}

}  // namespace orvanta::testing
