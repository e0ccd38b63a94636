#include "support/generated_audio.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "support/tools.h"

namespace orvanta::testing {

namespace {

constexpr int kSeconds = 60;

GeneratedAudio makeMp3() {
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QString path = dir.filePath("noise.mp3");
    runTool("ffmpeg", {"-nostdin",
                       "-hide_banner",
                       "-loglevel",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       QString("anoisesrc=seed=7:color=pink:amplitude=0.25:sample_rate=44100:"
                               "duration=%1")
                           .arg(kSeconds),
                       "-ac",
                       "2",
                       "-c:a",
                       "libmp3lame",
                       "-b:a",
                       "128k",
                       "-write_xing",
                       "0",
                       "-id3v2_version",
                       "0",
                       path});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return {path, file.readAll()};
}

}  // namespace

const GeneratedAudio& generatedMp3() {
    static const GeneratedAudio audio = makeMp3();
    return audio;
}

}  // namespace orvanta::testing
