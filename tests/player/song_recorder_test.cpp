// Recording with the recorder: it waits for the kind of audio, names the file by the station and
// the start time and tags it as the station's recording.

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <QCoreApplication>

#include "player/handler_fixture.h"
#include "player/song_recorder.h"
#include "support/generated_frames.h"

namespace orvanta::testing {
namespace {

class SongRecorderTest : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        settings->setRecordingsFolder(dir.filePath("recordings"));
        sources.keepsSongs = true;
        recorder = std::make_unique<SongRecorder>(*handler, *settings, clock);
    }
    void TearDown() override {
        recorder.reset();
        HandlerTest::TearDown();
    }

    // Ends the recording once `frames` went in and lets the event loop write it.
    QString recorded(int frames) {
        EXPECT_TRUE(recorder->recording());
        const auto sink = lastSource()->recording;
        for (int index = 0; index < frames; ++index)
            sink->write(mp3Frame(static_cast<quint32>(index)));
        recorder->stopRecording();
        for (int pass = 0; pass < 100; ++pass)
            QCoreApplication::processEvents();
        const QDir folder(settings->recordingsFolder());
        const QStringList names = folder.entryList(QDir::Files);
        EXPECT_EQ(names.size(), 1) << names.join(", ").toStdString();
        return names.isEmpty() ? QString() : folder.filePath(names.front());
    }

    std::unique_ptr<SongRecorder> recorder;
};

TEST_F(SongRecorderTest, RecordWaitsUntilTheKindOfAudioIsKnown) {
    playAndSettle("a");
    lastSource()->audioCodec = std::nullopt;
    EXPECT_FALSE(recorder->canRecord());
    recorder->startRecording();
    EXPECT_FALSE(recorder->recording());
    EXPECT_TRUE(lastSource()->songCalls.isEmpty());

    lastSource()->audioCodec = Codec::aac;
    EXPECT_TRUE(recorder->canRecord());
    recorder->startRecording();
    EXPECT_TRUE(recorded(0).endsWith(".aac"));
}

// A station's name with " - " in it is no artist and title, and a long one keeps the time.
TEST_F(SongRecorderTest, ARecordingIsNamedAndTaggedAsTheStationsRecording) {
    const QString name = "Radio - " + QString(150, 'x');
    store->rename("a", name);
    playAndSettle("a");
    const QDateTime start = clock.localTime();
    recorder->startRecording();
    const QString path = recorded(3);

    EXPECT_TRUE(
        QFileInfo(path).fileName().endsWith(start.toString(" yyyy-MM-dd HH-mm-ss") + ".mp3"))
        << path.toStdString();
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    ASSERT_TRUE(file.isValid());
    const auto text = [&file](const char* id) {
        const auto& frames = file.ID3v2Tag()->frameListMap()[id];
        return frames.isEmpty() ? QString()
                                : QString::fromStdString(frames.front()->toString().to8Bit(true));
    };
    EXPECT_EQ(text("TIT2"), name + start.toString(" yyyy-MM-dd HH:mm"));
    EXPECT_EQ(text("TALB"), name);
    EXPECT_EQ(text("TPE1"), "");
}

}  // namespace
}  // namespace orvanta::testing
