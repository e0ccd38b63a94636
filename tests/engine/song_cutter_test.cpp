// Songs cut out of the engine's frames by the titles' places: from the frame a title arrived at
// to the next title, across a reconnect, with the overlap, cut by a stop; and the recording from
// the frame heard at Record to the one heard at Stop, whatever moves the listener made between.

#include <algorithm>

#include "engine/engine_fixture.h"
#include "engine/song_cutter.h"
#include "support/frame_continuity.h"

namespace orvanta::testing {
namespace {

// Collects what a song or recording would write.
struct CollectingSink : FrameSink {
    bool write(const AudioFrame& frame) override {
        indices.push_back(mp3FrameIndex(frame));
        bytes += frame.bytes();
        return true;
    }
    void finish(bool whole) override { finished = whole; }

    std::vector<quint32> indices;
    QByteArray bytes;
    // Empty until finish() is called, which lets a test tell a song still being written from one
    // that ended whole (true) or was cut (false).
    std::optional<bool> finished;
};

// The numbers from first up to but not including end, the same half-open form as the expected
// spans: range(30, 90) is frames 30 to 89.
std::vector<quint32> range(quint32 first, quint32 end) {
    std::vector<quint32> numbers;
    for (quint32 n = first; n < end; ++n)
        numbers.push_back(n);
    return numbers;
}

struct SpanCase {
    const char* name;
    std::uint64_t titleFrame;
    int popped;  // oldest frames gone
    int overlapFrames;
    // First frame, end frame (exclusive, or nullopt while the end has not arrived), and whether
    // the title's own frame is still held.
    SongSpan expected;
};

class SongSpanTest : public ::testing::TestWithParam<SpanCase> {};

// 100 frames, "A" at 10, "B" at 40, "C" at 95.
TEST_P(SongSpanTest, ASongRunsFromItsTitlesFrameToTheNextTitleWithTheOverlap) {
    PlayBuffer buffer;
    for (quint32 n = 0; n < 100; ++n) {
        // The title is marked before its frame is appended, so it belongs to frame n. The sum
        // picks the letter: 10 gives 'A', 40 adds 1 for 'B', 95 adds 2 for 'C'.
        if (n == 10 || n == 40 || n == 95)
            buffer.markTitle(QString(QChar('A' + (n == 40) + 2 * (n == 95))));
        buffer.append(mp3Frame(n));
    }
    for (int i = 0; i < GetParam().popped; ++i)
        buffer.popOldest();
    // The overlap is passed in seconds, so the case's frame count is converted. Frames keep their
    // numbers when older ones are popped, hence the expected spans need no shifting.
    EXPECT_EQ(songSpan(buffer, GetParam().titleFrame, GetParam().overlapFrames * mp3FrameSeconds),
              GetParam().expected);
}

// Overlap 3 on "A" widens 10-40 to 7-43. With 8 frames popped the start is held at 8, yet the song
// counts as whole because frame 10 remains; with 20 popped it does not. Overlap 6 on "B" wants an
// end at 95 + 6 = 101, past the 100 frames present, so there is no end yet.
INSTANTIATE_TEST_SUITE_P(
    Spans, SongSpanTest,
    ::testing::Values(SpanCase{"kept", 10, 0, 0, {10, 40, true}},
                      SpanCase{"withOverlap", 10, 0, 3, {7, 43, true}},
                      SpanCase{"overlapBeforeTheOldestFrame", 10, 8, 3, {8, 43, true}},
                      SpanCase{"startGone", 10, 20, 0, {20, 40, false}},
                      SpanCase{"goesOn", 95, 0, 0, {95, std::nullopt, true}},
                      SpanCase{"overlapAfterNotYetArrived", 40, 0, 6, {34, std::nullopt, true}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaptureCase {
    const char* name;
    int popped;  // oldest frames gone before the save
    bool whole;
};

class SongCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

// "A" at 10, "B" at 40 of 50 frames: a song is whole only with the frame its title arrived at.
TEST_P(SongCaptureTest, ASongIsWholeOnlyFromItsTitlesFrame) {
    PlayBuffer buffer;
    for (quint32 n = 0; n < 50; ++n) {
        if (n == 10 || n == 40)
            buffer.markTitle(n == 10 ? "A" : "B");
        buffer.append(mp3Frame(n));
    }
    for (int i = 0; i < GetParam().popped; ++i)
        buffer.popOldest();
    auto sink = std::make_shared<CollectingSink>();
    SongCapture capture(buffer, 10, 0, sink);
    // "B" is already in the buffer, so a single call writes the whole song and reports it done.
    EXPECT_TRUE(capture.advance(buffer));
    // The capture starts at the title's frame or, when that is gone, at the oldest frame left: 10
    // popped still gives 10-39, 11 popped gives 11-39.
    EXPECT_EQ(sink->indices, range(std::max(10, GetParam().popped), 40));
    EXPECT_EQ(sink->finished, GetParam().whole);
}

// The two cases sit on either side of the limit: popping 10 frames leaves frame 10 as the oldest,
// popping 11 removes it.
INSTANTIATE_TEST_SUITE_P(Starts, SongCaptureTest,
                         ::testing::Values(CaptureCase{"kept", 10, true},
                                           CaptureCase{"gone", 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten frames per metadata block. The first connection sends frames 0-59 with "A" before frame
// 10 and "B" before 30, then drops; the second repeats from frame 20 ("B" again, as a station
// sends the current title to every listener) and sends "C" before frame 90.
class SongCutterTest : public EngineTest {
protected:
    void SetUp() override {
        const QByteArray metaint = QByteArray::number(10 * mp3FrameBytes);
        // One answer for each connection. Both announce the same metadata interval, ten frames,
        // which the blocks pushed by send() must match.
        for (int i = 0; i < 2; ++i)
            http.script(stationUrl, FakeAnswer::open(200, {{"icy-metaint", metaint}}));
        make(2, stationUrl, 60);
        start();
        send({{0, "A"}, {10, ""}, {20, "B"}, {30, ""}, {40, ""}, {50, ""}});
        // The drop has to be drained before more is sent: http.last() must by then be the second
        // connection, or the next blocks would go to the closed one.
        http.last()->end();
        ManualClock::drain();
        send({{20, "B"}, {30, ""}, {40, ""}, {50, ""}, {60, ""}, {70, ""}, {80, "C"}, {90, ""}});
        // Frames 20-59 come twice, 40 frames or about 1.0 s. The tests compare station frame
        // numbers across the join, so they make sense only if the repeat was recognised and
        // dropped.
        ASSERT_EQ(count("Spojeno bez gubitka (ponovljeno 1.0 s izbačeno)"), 1);
    }

    struct Block {
        quint32 first;
        // Hence a title given with block 80 starts its song at frame 90. An empty title leaves the
        // current song running.
        QByteArray title;  // sent after the block's ten frames
    };
    void send(std::initializer_list<Block> blocks) {
        for (const Block& block : blocks) {
            http.last()->push(icyBlock(mp3Frames(10, block.first), block.title));
            clock->advance(100ms);
        }
    }

    SongSource::Song song(const QString& title) const {
        // Looks a song up by title so that tests need not know the engine's frame numbers. A
        // missing title fails the test without ending it, and an empty song is returned.
        for (const auto& song : engine->keptSongs(0))
            if (song.title == title)
                return song;
        ADD_FAILURE() << "no song " << title.toStdString();
        return {};
    }
};

TEST_F(SongCutterTest, ASongIsSavedWholeAcrossAReconnectAndTheLastOneWhenItsEndArrives) {
    std::vector<QString> titles;
    for (const auto& kept : engine->keptSongs(0))
        titles.push_back(kept.title);
    // "B" was announced on both connections but is listed once: the repeated title falls in the
    // dropped frames and starts no second song.
    EXPECT_EQ(titles, (std::vector<QString>{"A", "B", "C"}));

    auto saved = std::make_shared<CollectingSink>();
    engine->saveSong(song("B").titleFrame, 0, saved);
    // Checked with no clock step in between: a song whose end has already arrived is written in
    // full before saveSong() returns.
    EXPECT_EQ(saved->indices, range(30, 90));
    EXPECT_EQ(saved->finished, true);

    auto wider = std::make_shared<CollectingSink>();
    engine->saveSong(song("B").titleFrame, 3 * mp3FrameSeconds, wider);
    EXPECT_EQ(wider->indices, range(27, 93));

    auto going = std::make_shared<CollectingSink>();
    engine->saveSong(song("C").titleFrame, 0, going);
    // What has arrived of "C" is written at once, and the sink then stays open for the frames to
    // come.
    EXPECT_EQ(going->indices, range(90, 100));
    EXPECT_FALSE(going->finished) << "C goes on";
    // "D" follows the block 110-119, so it ends "C" at frame 120; the last block gives "D" the ten
    // frames that the stop below cuts.
    send({{100, ""}, {110, "D"}, {120, ""}});
    EXPECT_EQ(going->indices, range(90, 120));
    EXPECT_EQ(going->finished, true);

    auto cut = std::make_shared<CollectingSink>();
    engine->saveSong(song("D").titleFrame, 0, cut);
    stop();
    EXPECT_EQ(cut->indices, range(120, 130));
    EXPECT_EQ(cut->finished, false) << "a stop cuts the song where it is";
}

TEST_F(SongCutterTest, EverySongAfterTheFirstTitleIsSavedKeptOnesAtOnceTheRestAsTheyEnd) {
    std::vector<std::shared_ptr<CollectingSink>> sinks;
    std::vector<QString> opened;
    // Called once for each song as its saving begins; the sink it returns receives that song's
    // frames. The sinks are kept in the same order as the titles, so index n in both means the
    // same song.
    engine->saveEverySong(0, [&](const SongSource::Song& song) {
        opened.push_back(song.title);
        sinks.push_back(std::make_shared<CollectingSink>());
        return sinks.back();
    });
    EXPECT_EQ(opened, (std::vector<QString>{"B", "C"})) << "not A, on the air at the start";
    // "D" starts at 110 and "E" at 130, each after its block's ten frames; "E" gets 130-139 and no
    // following title.
    send({{100, "D"}, {110, ""}, {120, "E"}, {130, ""}});
    stop();
    // A fatal check, because the lines below index four sinks.
    ASSERT_EQ(opened, (std::vector<QString>{"B", "C", "D", "E"}));
    EXPECT_EQ(sinks[0]->indices, range(30, 90));
    EXPECT_EQ(sinks[1]->indices, range(90, 110));
    EXPECT_EQ(sinks[2]->indices, range(110, 130));
    for (int whole = 0; whole < 3; ++whole)
        EXPECT_EQ(sinks[whole]->finished, true) << opened[whole].toStdString();
    EXPECT_EQ(sinks[3]->finished, false) << "the song the run's end cuts";
}

// "On air" before frame 10, "A" before 20, the title cleared before 30 (an advert), "B" before
// 50: A is 10 frames, not 30, and the advert is no song.
TEST_F(EngineTest, AClearedTitleEndsTheSongAndTheAdvertIsNone) {
    http.script(stationUrl,
                FakeAnswer::open(200, {{"icy-metaint", QByteArray::number(10 * mp3FrameBytes)}}));
    make(2, stationUrl, 60);
    start();
    std::vector<std::shared_ptr<CollectingSink>> every;
    std::vector<QString> opened;
    engine->saveEverySong(0, [&](const SongSource::Song& song) {
        opened.push_back(song.title);
        every.push_back(std::make_shared<CollectingSink>());
        return every.back();
    });
    // The explicit empty StreamTitle clears the title, unlike the empty block after it, which
    // changes nothing. Without the clearing, "A" would run on to "B" at frame 50. The last ten
    // frames carry no metadata.
    http.last()->push(icyBlock(mp3Frames(10, 0), "On air") + icyBlock(mp3Frames(10, 10), "A") +
                      icyMetadata(mp3Frames(10, 20), "StreamTitle='';") +
                      icyBlock(mp3Frames(10, 30), "") + icyBlock(mp3Frames(10, 40), "B") +
                      mp3Frames(10, 50));
    clock->advance(100ms);

    std::vector<QString> kept;
    for (const auto& song : engine->keptSongs(0))
        kept.push_back(song.title);
    EXPECT_EQ(kept, (std::vector<QString>{"On air", "A", "B"}));
    auto saved = std::make_shared<CollectingSink>();
    // Songs are kept in order of arrival, so index 1 is "A", after "On air".
    engine->saveSong(engine->keptSongs(0)[1].titleFrame, 0, saved);
    EXPECT_EQ(saved->indices, range(20, 30));
    EXPECT_EQ(saved->finished, true);

    // "On air" is left out although saving was asked for before any frame came: the first title
    // may belong to a song already under way.
    ASSERT_EQ(opened, (std::vector<QString>{"A", "B"}));
    EXPECT_EQ(every[0]->indices, range(20, 30)) << "--split-songs' file of A";
    EXPECT_EQ(every[0]->finished, true);
}

// The runs of consecutive frames, "84-120 300-310": one run for a contiguous recording.
std::string runs(const std::vector<quint32>& indices) {
    std::string text;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Anything but the next number ends a run, so a repeated or backward frame shows up as
        // well as a gap: 84, 85, 85 gives "84-85 85-85". Both ends are inclusive, unlike range().
        if (i == 0 || indices[i] != indices[i - 1] + 1)
            text += (i == 0 ? "" : std::to_string(indices[i - 1]) + " ") +
                    std::to_string(indices[i]) + "-";
    }
    return indices.empty() ? text : text + std::to_string(indices.back());
}

// Target 3 s with 60 s of history, playing at live.
class RecordingTest : public EngineTest {
protected:
    void SetUp() override {
        // The second answer serves the reconnect in the moves test.
        for (int i = 0; i < 2; ++i)
            http.script(stationUrl, FakeAnswer::open());
        make(3, stationUrl, 60);
        start();
        // Slightly more than the 3 s target, so that playback can begin and a player address is
        // given out.
        burst(http.last(), 3.2);
        clock->advance(100ms);
        ASSERT_TRUE(url);
        player = server->request();
    }

    // The station's frame the listener is in: where it paused, else the player's.
    quint32 listening() const {
        if (pausedAt)
            return *pausedAt;
        // The position counts from the start of the player's current response, which may begin
        // anywhere in the station's stream. So it only selects a frame of the bytes written, 10.5
        // frame lengths giving frame 10 of the response, and the station's number is read from
        // that frame.
        const int frame = static_cast<int>(playerPosition / mp3FrameSeconds);
        return mp3FrameIndex(
            AudioFrame(player->written.mid(frame * mp3FrameBytes, mp3FrameBytes), mp3FrameSeconds));
    }

    // Follows a move as a real player would, with a new request. The position must return to 0
    // with it, since listening() applies it to the new response; the clock step lets the engine
    // write the first frames.
    void reconnectPlayer() {
        pausedAt.reset();
        playerPosition = 0;
        player = server->request();
        clock->advance(100ms);
    }

    std::shared_ptr<FakeStreamResponse> player;
    // Set while paused. It holds the listener's place, and the moves test also uses it to decide
    // whether streamed seconds are played.
    std::optional<quint32> pausedAt;
};

TEST_F(RecordingTest, ARecordingHoldsEachPlayedFrameOnceAcrossAPause) {
    stream(http.last(), 2, true);
    auto recording = std::make_shared<CollectingSink>();
    engine->record(recording);
    stream(http.last(), 3, true);
    engine->pause();
    // Four seconds arrive unheard; they must neither leave a gap in the recording nor be counted
    // twice.
    stream(http.last(), 4);
    engine->resume();
    playerPosition = 0;
    player = server->request();
    stream(http.last(), 3, true);
    engine->stopRecording();
    stream(http.last(), 1, true);

    ASSERT_FALSE(recording->indices.empty());
    // With n frames from the first, only an unbroken run without repeats equals this range. The
    // check above keeps front() from being called on an empty list.
    EXPECT_EQ(recording->indices,
              range(recording->indices.front(),
                    recording->indices.front() + static_cast<quint32>(recording->indices.size())));
    // 3 s before the pause and 3 s after it; the second streamed after the stop must not be
    // included.
    EXPECT_NEAR(recording->indices.size() * mp3FrameSeconds, 6, 0.1) << "what was played";
    EXPECT_EQ(recording->finished, false);
}

TEST_F(RecordingTest, RecordAndStopCountWhereAMoveTookTheListenerBeforeThePlayerFollowed) {
    stream(http.last(), 20, true);
    engine->back(15);
    auto recording = std::make_shared<CollectingSink>();
    // Recorded after the move but before the player's new request: the old response still points
    // at the place left behind, so the start must come from where back() went.
    engine->record(recording);
    reconnectPlayer();
    const quint32 recordedFrom = listening();
    stream(http.last(), 5, true);
    engine->pause();
    stream(http.last(), 10);
    engine->toLive();
    // The same at the other end: the stop comes before the player has followed to live. The
    // recording must reach the live frame, including the 10 s skipped by the jump.
    engine->stopRecording();
    reconnectPlayer();
    EXPECT_EQ(runs(recording->indices),
              std::to_string(recordedFrom) + "-" + std::to_string(listening()));
}

TEST_F(EngineTest, ARecordingBegunBeforePlaybackBeginsAtThePlayersFirstFrame) {
    http.script(stationUrl, FakeAnswer::open());
    make(3, stationUrl, 60);
    start();
    auto recording = std::make_shared<CollectingSink>();
    engine->record(recording);
    burst(http.last(), 10);  // the start drops all but the last 3 s
    clock->advance(100ms);
    ASSERT_TRUE(url);
    auto player = server->request();
    clock->advance(100ms);
    play(2);
    engine->stopRecording();

    // The first frame the player was given, taken from its own bytes; the duration is 0 because
    // just the index is wanted.
    const quint32 heardFirst = mp3FrameIndex(AudioFrame(player->written.left(mp3FrameBytes), 0));
    EXPECT_EQ(runs(recording->indices),
              std::to_string(heardFirst) + "-" +
                  std::to_string(heardFirst + static_cast<quint32>(2 / mp3FrameSeconds)));
}

// A listener's moves while recording, each followed by `seconds` of the station (played unless
// paused).
struct Step {
    enum Move { play, pause, resume, back15, live, drop } move;
    double seconds;
};

struct RecordCase {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const RecordCase& recordCase, std::ostream* out) {
    *out << recordCase.name;
}

class RecordingMovesTest : public RecordingTest, public ::testing::WithParamInterface<RecordCase> {
protected:
    // Moves the engine and then the simulated player. Resume, back and live need a new player
    // request; pause and drop keep the present one, and a drop leaves a paused listener paused.
    void take(Step::Move move) {
        switch (move) {
            case Step::play:
                break;
            case Step::pause:
                // Read while the player's position still gives the place, as listening() returns
                // this stored frame from here on.
                pausedAt = listening();
                engine->pause();
                break;
            case Step::resume:
                engine->resume();
                reconnectPlayer();
                break;
            case Step::back15:
                engine->back(15);
                reconnectPlayer();
                break;
            case Step::live:
                engine->toLive();
                reconnectPlayer();
                break;
            case Step::drop:
                // The station's next connection repeats the last 40 frames.
                http.last()->end();
                ManualClock::drain();
                nextFrame -= 40;
                // Of these 60 frames, 40 repeat what the engine already has and 20 are new, which
                // lets it find the join.
                burst(http.last(), 60 * mp3FrameSeconds);
                break;
        }
    }
};

TEST_P(RecordingMovesTest, ARecordingHoldsTheStationFromTheFrameHeardAtRecordToTheOneAtStop) {
    stream(http.last(), 2, true);
    const quint32 recordedFrom = listening();
    auto recording = std::make_shared<CollectingSink>();
    engine->record(recording);
    // Where the listener went back before Stop, the file ends at the furthest frame heard.
    quint32 furthest = recordedFrom;
    for (const Step& step : GetParam().steps) {
        // Taken before the move, since going back lowers the place: in backBeforeStop the 2 s
        // played afterwards do not make up for the jump.
        furthest = std::max(furthest, listening());
        take(step.move);
        stream(http.last(), step.seconds, !pausedAt);
    }
    const quint32 recordedTo = std::max(furthest, listening());
    engine->stopRecording();
    // Played on after the stop, to show that nothing more reaches the sink.
    stream(http.last(), 2, true);

    // Every drop must have been joined without loss, and no other case may reconnect; otherwise a
    // gap in the station's frames could be mistaken for one in the recording.
    ASSERT_EQ(count("Spojeno bez gubitka (ponovljeno 1.0 s izbačeno)"),
              std::ranges::count(GetParam().steps, Step::drop, &Step::move));
    // A single run is expected whatever the moves, so frames skipped by a jump are included and
    // frames heard twice are written once.
    EXPECT_EQ(runs(recording->indices),
              std::to_string(recordedFrom) + "-" + std::to_string(recordedTo));
    EXPECT_EQ(recording->finished, false);
}

// In the second case the listener goes back 15 s into the 40 s that live skipped, then plays 20 s,
// past the earlier live point, which tests both filling and repeats. A pause of 150 s outlasts the
// 60 s of history, yet the file must still have no gap.
INSTANTIATE_TEST_SUITE_P(
    Moves, RecordingMovesTest,
    ::testing::Values(
        RecordCase{"noMove", {{Step::play, 5}}},
        RecordCase{"pauseLiveBackIntoWhatLiveSkipped",
                   {{Step::pause, 40}, {Step::live, 0}, {Step::back15, 20}}},
        RecordCase{"stopBehindLive", {{Step::pause, 10}, {Step::resume, 5}}},
        RecordCase{"liveAcrossAJoin", {{Step::pause, 5}, {Step::drop, 5}, {Step::live, 3}}},
        RecordCase{"pausedPastTheBuffer", {{Step::pause, 150}, {Step::resume, 3}, {Step::live, 3}}},
        RecordCase{"backBeforeStop", {{Step::play, 10}, {Step::back15, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::testing
