// The station side of RadioEngine: connecting, back-off, server selection, network changes,
// titles and stop, on fakes and a manual clock.

#include <QRegularExpression>

#include "engine/engine_fixture.h"
#include "platform/errors.h"

namespace orvanta::testing {
namespace {

// Drives the engine through failed, dropped and replaced station connections and checks when it
// asks again, which address it uses, what it logs and which failure it reports. A test usually
// scripts the fake station's answers in the order they are to be handed out, then makes and starts
// the engine and moves the manual clock. Waits pass with that clock, so request times can be
// compared exactly. Schedules, failures and probe results are kept in tables of cases, and the
// recorded exchanges are turned into seconds through this helper.
double secondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

// When each request of `http` was made, in seconds after `begin`.
std::vector<double> requestTimes(const FakeHttp& http, TimePoint begin) {
    std::vector<double> offsets;
    for (const auto& exchange : http.exchanges())
        offsets.push_back(secondsBetween(begin, exchange->at));
    return offsets;
}

TEST_F(EngineTest, FirstConnectionAsksForMetadataThroughOneRandomlyPinnedAddress) {
    picks = {1};
    http.script(stationUrl, FakeAnswer::body(200, {mp3Frames(10)}));
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    start();

    // The first connection brought audio before it closed, so the second is made at once, without
    // the clock moving.
    ASSERT_EQ(http.exchanges().size(), 2u);
    for (const auto& exchange : http.exchanges()) {
        const HttpRequest& request = exchange->request;
        EXPECT_EQ(exchange->header("Icy-MetaData"), QByteArray("1"));
        EXPECT_EQ(exchange->header("user-agent"), QByteArray("Orvanta/1.0.0"));
        EXPECT_EQ(request.connectTimeout, 4s);
        EXPECT_EQ(request.headTimeout, 5s);
        ASSERT_TRUE(request.pin);
        EXPECT_EQ(request.pin->host, "radio.test");
        EXPECT_EQ(request.pin->address, second);
    }
    EXPECT_EQ(resolver->lookups(), 1) << "the pinned address is kept across reconnects";
    EXPECT_EQ(logLines,
              (QStringList{"Spojeno na stanicu (server 127.0.0.3)", "Stanica je zatvorila vezu",
                           "Ponovo spojeno (pokušaj 1, server 127.0.0.3)"}));
    // Statistics come in steps of 100 ms, so the reconnect shows up after the next one.
    clock->advance(100ms);
    EXPECT_EQ(stats.back().reconnects(), 1);
    EXPECT_TRUE(stats.back().connected());
}

TEST_F(EngineTest, AnAddressLiteralIsNeitherLookedUpNorPinned) {
    const QUrl literal("http://127.0.0.9:8000/live");
    http.script(literal, FakeAnswer::open());
    make(30, literal);
    start();

    ASSERT_EQ(http.exchanges().size(), 1u);
    // The url already holds the address, so there is nothing to choose from and no pin to set.
    EXPECT_FALSE(http.last()->request.pin);
    EXPECT_EQ(resolver->lookups(), 0);
    EXPECT_EQ(logLines, QStringList{"Spojeno na stanicu (server 127.0.0.9)"});
}

TEST_F(EngineTest, EmptyAttemptsBackOffAndProbeTheOtherAddressesEveryThirdTime) {
    for (int i = 0; i < 6; ++i)
        http.script(stationUrl, FakeAnswer::body(404));
    http.script(stationUrl, FakeAnswer::open());
    probe->refuse(second);
    probe->refuse(third);
    make(30);
    const TimePoint begin = clock->now();
    start();
    clock->advance(36s);

    // The waits double from 1 s and stop growing at 10 s: 1, 2, 4, 8, 10 and 10. The seventh
    // request at 35 s is the one that stays open.
    EXPECT_EQ(requestTimes(http, begin), (std::vector<double>{0, 1, 3, 7, 15, 25, 35}));
    EXPECT_EQ(count("Greška veze: HTTP 404"), 6);
    EXPECT_EQ(count("Ni drugi serveri ne odgovaraju: internet ne radi, ostajem na serveru "
                    "127.0.0.2"),
              2);
    EXPECT_EQ(probe->probes().size(), 7u)
        << "all three for the first pin, then both others after attempts 3 and 6";
    EXPECT_EQ(logLines.last(), "Ponovo spojeno (pokušaj 7, server 127.0.0.2)");
    EXPECT_EQ(stats.back().reconnects(), 6);
    // Being connected is not enough to start; no audio has come yet.
    EXPECT_FALSE(stats.back().started());
}

TEST_F(EngineTest, AConnectionThatDeliveredAudioResetsTheBackoff) {
    http.script(stationUrl, FakeAnswer::body(404));
    http.script(stationUrl, FakeAnswer::body(404));
    http.script(stationUrl, FakeAnswer::open());
    http.script(stationUrl, FakeAnswer::body(404));
    make(30);
    start();
    clock->advance(3s);  // two failures: waits of 1 s and 2 s
    ASSERT_EQ(http.exchanges().size(), 3u);
    EXPECT_EQ(logLines.last(), "Ponovo spojeno (pokušaj 3, server 127.0.0.2)");
    const auto live = http.last();
    burst(live, 1.0);
    // The ended connection had delivered audio, so the fourth request follows at once. That one
    // gets a 404, and its wait is 1 s and not the 4 s that a third failure in a row would bring.
    live->end();
    ManualClock::drain();
    ASSERT_EQ(http.exchanges().size(), 4u) << "reconnects without a wait";
    // Stopping 1 ms short of the second and then completing it pins the wait to exactly 1 s.
    clock->advance(999ms);
    EXPECT_EQ(http.exchanges().size(), 4u);
    clock->advance(1ms);
    EXPECT_EQ(http.exchanges().size(), 5u) << "then waits 1 s again";
}

// Offsets from `from` in steps of `step` seconds, `from` included, `to` excluded.
std::vector<double> every(double step, double from, double to) {
    std::vector<double> offsets;
    // Offsets are computed from the index so that rounding errors do not add up. The small margin
    // keeps out a value that rounding puts just below the end: steps of 0.5 from 0 to 10.5 give 21
    // values, the last being 10.
    for (int i = 0; from + i * step < to - 1e-9; ++i)
        offsets.push_back(from + i * step);
    return offsets;
}

// Joins the parts of a schedule in the tables below. Both operands are standard types, so it is
// found because the callers are in this namespace.
std::vector<double> operator+(std::vector<double> head, const std::vector<double>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct RetryCase {
    const char* name;
    bool audioFirst;  // a connection with audio ends at 0 s: the drop
    // A function and not a ready answer, because some answers must differ each time: droppedAtOnce
    // has to bring new frames with every connection.
    std::function<FakeAnswer()> failure;
    int failures;
    qsizetype jitter;  // the random pick of every quick wait: 0 is 400 ms, 200 is 600 ms
    // Seconds from the start, compared as a prefix: requests made after the last one listed are
    // not checked.
    std::vector<double> requestTimes;
};

class EngineRetryTest : public EngineTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(EngineRetryTest, RetriesOnTheScheduleOfTheFailure) {
    const QUrl literal("http://127.0.0.9:8000/live");  // no lookup: every pick is a jitter
    const RetryCase& retry = GetParam();
    if (retry.audioFirst)
        http.script(literal, FakeAnswer::body(200, {mp3Frames(10)}));
    for (int i = 0; i < retry.failures; ++i)
        http.script(literal, retry.failure());
    http.script(literal, FakeAnswer::open());
    // One pick is used up by each quick wait, so the list is made longer than the number of
    // failures in the table.
    picks.assign(100, retry.jitter);
    make(30, literal);
    const TimePoint begin = clock->now();
    start();
    // Reaches the latest request in the table, which is due at 70 s.
    clock->advance(70s);

    // The first requests only: the open connection at the end later times out and retries.
    const std::vector<double> times = requestTimes(http, begin);
    // Fatal, because the loop below indexes the measured times by the expected ones.
    ASSERT_GE(times.size(), retry.requestTimes.size());
    for (std::size_t i = 0; i < retry.requestTimes.size(); ++i)
        EXPECT_NEAR(times[i], retry.requestTimes[i], 1e-6) << "request " << i;
}

FakeAnswer refused() {
    return FakeAnswer::refuse("Connection refused");
}

// A connection that brings 60 frames never sent before and closes.
FakeAnswer droppedAtOnce() {
    // Static, so the frames move on with every call and across tests in the same run. Starting
    // near a million keeps them far from the fixture's own frames, and steps of 60 keep two bodies
    // from overlapping; otherwise they would count as repeats and not as new audio.
    static quint32 nextFrame = 1'000'000;
    nextFrame += 60;
    return FakeAnswer::body(200, {mp3Frames(60, nextFrame)});
}

// A leading 0, 0 is the connection whose audio ended and the immediate reconnect. Quick waits last
// 400 ms plus the pick and go on for about 10 s; then waits grow from 1 s, as in 10, 11, 13, 17,
// 25. Both paths stop at 25 requests within a minute of the drop, so the next comes at 60 s. An
// attempt that times out takes 5 s itself: 0, then 5.5, and since that one ends at 10.5, past the
// quick period, the next is at 11.5.
INSTANTIATE_TEST_SUITE_P(
    Schedules, EngineRetryTest,
    ::testing::Values(
        RetryCase{"refusedAfterADropEveryHalfSecond",
                  true,
                  refused,
                  6,
                  100,
                  {0, 0, 0.5, 1, 1.5, 2, 2.5, 3}},
        RetryCase{"jitterOfTwentyPercent", true, refused, 2, 200, {0, 0, 0.6, 1.2}},
        RetryCase{"quickForTenSecondsThenTheGrowingWaitsFromOneSecond", true, refused, 30, 100,
                  std::vector<double>{0} + every(0.5, 0, 10.5) +
                      std::vector<double>{11, 13, 17, 25, 60, 70}},
        RetryCase{"atMostTwentyFiveInTheFirstMinuteThenEveryTenSeconds", true, refused, 30, 0,
                  std::vector<double>{0} + every(0.4, 0, 9.7) + std::vector<double>{60, 70}},
        RetryCase{"droppedAgainAtOnceIsRetriedLikeARefusal",
                  true,
                  droppedAtOnce,
                  6,
                  100,
                  {0, 0, 0.5, 1, 1.5, 2, 2.5, 3}},
        RetryCase{"droppedAgainAtOnceAlsoCountsTowardsTheFirstMinutesCap", true, droppedAtOnce, 30,
                  0, std::vector<double>{0} + every(0.4, 0, 9.7) + std::vector<double>{60, 70}},
        RetryCase{"aConnectTimeoutIsAFailureToConnect",
                  true,
                  [] { return FakeAnswer::silent(); },
                  2,
                  100,
                  {0, 0, 5.5, 11.5}},
        RetryCase{"anHttpErrorKeepsTheGrowingWaits",
                  true,
                  [] { return FakeAnswer::body(503); },
                  4,
                  100,
                  {0, 0, 1, 3, 7, 15}},
        RetryCase{"aTlsFailureKeepsTheGrowingWaits",
                  true,
                  [] {
                      // Passed as a typed exception so that the engine can tell it from a failure
                      // to connect. Although a drop came before, the waits are 1, 2 and 4 s and
                      // not the quick ones.
                      return FakeAnswer::refuse(
                          std::make_exception_ptr(TlsError("certificate verify failed")));
                  },
                  3,
                  100,
                  {0, 0, 1, 3, 7}},
        RetryCase{
            "refusedBeforeAnyAudioKeepsTheGrowingWaits", false, refused, 4, 100, {0, 1, 3, 7, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

// Connections of `http` made in each of the `minutes` minutes from `begin` on.
std::vector<int> perMinute(const FakeHttp& http, TimePoint begin, int minutes) {
    std::vector<int> counts(minutes);
    for (const double at : requestTimes(http, begin)) {
        // Drops requests made before `begin`, such as the connection that held, and those after
        // the last minute, which also keeps the index in range. A request at 61.2 s is counted in
        // minute 1.
        if (at >= 0 && at < 60 * minutes)
            ++counts[static_cast<std::size_t>(at / 60)];
    }
    return counts;
}

// True puts a connection that held before the storm, false lets the storm begin with the very
// first connection.
class EngineStormTest : public EngineTest, public ::testing::WithParamInterface<bool> {};

// The station answers every connection with 60 new frames and closes it; from the start, or
// after a connection that held.
TEST_P(EngineStormTest, AStationThatDropsEveryConnectionAtOnceIsTriedAFewTimesAMinute) {
    const QUrl literal("http://127.0.0.9:8000/live");
    const bool heldFirst = GetParam();
    if (heldFirst)
        http.script(literal, FakeAnswer::open());
    // More answers than the limits below allow requests, 40 and twice 6, so the script does not
    // run out before the three minutes do.
    for (int i = 0; i < 100; ++i)
        http.script(literal, droppedAtOnce());
    make(30, literal);
    const TimePoint begin = clock->now();
    start();
    if (heldFirst)
        holdThenDrop(http.exchanges().front());
    // Minutes are counted from the drop of the connection that held, since the time it was open is
    // not part of the storm.
    const TimePoint stormBegan = heldFirst ? clock->now() : begin;
    clock->advance(180s);

    const std::vector<int> connections = perMinute(http, stormBegan, 3);
    // The first minute may hold the quick retries; the following ones have to settle at one
    // request in 10 s or fewer.
    EXPECT_LE(connections[0], 40);
    EXPECT_LE(connections[1], 6);
    EXPECT_LE(connections[2], 6);
    const QStringList told = logLines.filter("Spojeno i ponovo prekinuto");
    // Fatal, since the next line reads the first element.
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.front(), "Spojeno i ponovo prekinuto, 3 puta");
    EXPECT_LE(told.size(), 4) << "once the third has dropped, then at most once a minute";
    EXPECT_EQ(count("Stanica je zatvorila vezu"), heldFirst ? 3 : 2)
        << "the first two quick drops are told line by line";
    // Bounds the whole log, so that three minutes of dropping connections cannot fill it with
    // other kinds of lines either.
    EXPECT_LE(logLines.size(), 15) << logLines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Storms, EngineStormTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "afterAConnectionThatHeld" : "fromTheStart");
});

TEST_F(EngineTest, AConnectionThatHoldsAfterQuickDropsIsToldWithItsOwnLinesOnceItHolds) {
    const QUrl literal("http://127.0.0.9:8000/live");
    for (int i = 0; i < 5; ++i)
        http.script(literal, droppedAtOnce());
    http.script(literal, FakeAnswer::open());
    http.script(literal, FakeAnswer::open());
    make(30, literal);
    start();
    clock->advance(1600ms);  // the first is a drop, the others are retried after 0.4 s
    // The requests are made at 0, 0, 0.4, 0.8, 1.2 and 1.6 s: five that drop and the one that
    // stays open.
    ASSERT_EQ(http.exchanges().size(), 6u);
    const auto holding = http.last();
    // The first two drops have their own lines; from the third on they are summed up. The sixth
    // connection is open by now, but its lines are held back until it proves to last.
    const QStringList toldInFull{"Spojeno na stanicu (server 127.0.0.9)",
                                 "Stanica je zatvorila vezu",
                                 "Ponovo spojeno (pokušaj 1, server 127.0.0.9)",
                                 "Spojeno s prekidom: dio programa preskočen",
                                 "Stanica je zatvorila vezu",
                                 "Spojeno i ponovo prekinuto, 3 puta"};
    const QRegularExpression connectionLines("^(Spojeno|Stanica|Ponovo)");
    // Stops just short of 10 s, and the 0.2 s after it goes past that mark. The connection then
    // counts as one that holds, the sum is brought up from 3 to 5, and its own lines follow.
    stream(holding, 9.9);
    EXPECT_EQ(logLines.filter(connectionLines), toldInFull) << "not known to hold yet";
    stream(holding, 0.2);
    EXPECT_EQ(logLines.filter(connectionLines),
              (toldInFull + QStringList{"Spojeno i ponovo prekinuto, 5 puta",
                                        "Ponovo spojeno (pokušaj 5, server 127.0.0.9)",
                                        "Spojeno s prekidom: dio programa preskočen"}));
    holding->end();
    ManualClock::drain();
    EXPECT_EQ(http.exchanges().size(), 7u) << "it held, so its drop is reconnected at once";
}

struct FirstPinCase {
    const char* name;
    std::function<void(EngineTest&)> arrange;
    QHostAddress pinned;
    // From the start to the station request, so it includes the time spent on waiting for the
    // probes.
    Millis requestAt;
    // Connection attempts made to choose an address, not requests to the station.
    std::size_t probes;
};

class EngineFirstPinTest : public EngineTest, public ::testing::WithParamInterface<FirstPinCase> {};

TEST_P(EngineFirstPinTest, PinsTheFirstAddressToAcceptAConnection) {
    GetParam().arrange(*this);
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    const TimePoint begin = clock->now();
    start();
    // Longer than the 4 s after which the engine stops waiting for the probes.
    clock->advance(5s);

    ASSERT_EQ(http.exchanges().size(), 1u);
    EXPECT_EQ(http.last()->request.pin->address, GetParam().pinned);
    // Durations on the manual clock are exact, so no tolerance is needed.
    EXPECT_EQ(http.last()->at - begin, GetParam().requestAt);
    EXPECT_EQ(probe->probes().size(), GetParam().probes);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, EngineFirstPinTest,
    ::testing::Values(FirstPinCase{"fastestAnswerWins",
                                   [](EngineTest& t) {
                                       // The pick points at an address that refuses, so the pin
                                       // has to come from the probes. The third address answers
                                       // after 100 ms, the second after 300, and the request goes
                                       // out at 100 ms.
                                       t.picks = {0};
                                       t.probe->refuse(EngineTest::first);
                                       t.probe->answer(EngineTest::second, 300ms);
                                       t.probe->answer(EngineTest::third, 100ms);
                                   },
                                   EngineTest::third, 100ms, 3},
                      FirstPinCase{"noneAnswersInTime",
                                   [](EngineTest& t) {
                                       // With the answers due at 6 s, none is in after 4 s. The
                                       // random pick then decides, and index 1 is the second
                                       // address.
                                       t.picks = {1};
                                       for (const QHostAddress& a :
                                            {EngineTest::first, EngineTest::second,
                                             EngineTest::third})
                                           t.probe->answer(a, 6s);
                                   },
                                   EngineTest::second, 4s, 3},
                      FirstPinCase{
                          "aSingleAddressIsNotProbed",
                          [](EngineTest& t) { t.resolver->set("radio.test", {EngineTest::third}); },
                          EngineTest::third, 0ms, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoNewAudioCase {
    const char* name;
    QByteArray body;  // what each later connection sends before it closes
};

class EngineNoNewAudioTest : public EngineTest,
                             public ::testing::WithParamInterface<NoNewAudioCase> {};

TEST_P(EngineNoNewAudioTest, AConnectionThatBringsNoNewAudioBacksOffLikeAFailedOne) {
    http.script(stationUrl, FakeAnswer::open());
    for (int i = 0; i < 3; ++i)
        http.script(stationUrl, FakeAnswer::body(200, {GetParam().body}));
    http.script(stationUrl, FakeAnswer::open());
    probe->refuse(second);
    probe->refuse(third);
    make(30);
    start();
    holdThenDrop(http.last());
    const TimePoint dropped = clock->now();
    clock->advance(8s);

    // The first connection was opened 12 s before its drop and had held, so the next request comes
    // at once, at 0. That one and the two after it bring nothing new, hence waits of 1, 2 and 4 s.
    EXPECT_EQ(requestTimes(http, dropped), (std::vector<double>{-12, 0, 1, 3, 7}));
    EXPECT_EQ(logLines.last(), "Ponovo spojeno (pokušaj 4, server 127.0.0.2)");
}

// One body repeats frames the first connection had already sent. The other holds no frame at all,
// because an MP3 or AAC frame starts with a byte of all ones, and 7 is not that.
INSTANTIATE_TEST_SUITE_P(Bodies, EngineNoNewAudioTest,
                         ::testing::Values(NoNewAudioCase{"onlyRepeats", mp3Frames(20, 70)},
                                           NoNewAudioCase{"noAudio", QByteArray(3000, '\x07')}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoAudioCase {
    const char* name;
    QByteArray perSecond;  // what the station sends every second, none of it audio
    std::vector<double> requestTimes;
};

class EngineNoAudioTest : public EngineTest, public ::testing::WithParamInterface<NoAudioCase> {};

TEST_P(EngineNoAudioTest, AConnectionWithoutFramesIsGivenUpAndBacksOff) {
    for (int i = 0; i < 4; ++i)
        http.script(stationUrl, FakeAnswer::open());
    make(30);
    const TimePoint begin = clock->now();
    start();
    for (int second = 0; second < 24; ++second) {
        // A push every second keeps the 5 s limit on missing data from being reached, so what ends
        // the connection is that no frame is found.
        http.last()->push(GetParam().perSecond);
        // The engine must take in the bytes before the clock moves on, so that a flood fails at
        // the second it was sent and not one later.
        ManualClock::drain();
        clock->advance(1s);
    }

    // The trickle is given up after 10 s: the first at 10, with a wait of 1 s to 11, the second at
    // 21, with a wait of 2 s to 23. The flood is given up at once, so its times show the bare
    // waits of 1, 2, 4 and 8 s.
    EXPECT_EQ(requestTimes(http, begin), GetParam().requestTimes);
    EXPECT_TRUE(http.exchanges().front()->aborted());
    EXPECT_EQ(count("Stanica ne šalje MP3 ni AAC"), 1) << "once for the whole run";
    EXPECT_FALSE(stats.back().started());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, EngineNoAudioTest,
    ::testing::Values(NoAudioCase{"trickleForTenSeconds", QByteArray(64, '\x07'), {0, 11, 23}},
                      NoAudioCase{
                          "floodOfAMebibyte", QByteArray(1 << 20, '\x07'), {0, 1, 3, 7, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, FramesAlreadyHeardKeepAConnectionAlive) {
    // These 600 frames last about 15.7 s, more than the 12 s repeated below, so the second
    // connection brings no new frame at any point.
    http.script(stationUrl, FakeAnswer::body(200, {mp3Frames(600)}));
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    start();
    ASSERT_EQ(http.exchanges().size(), 2u);
    // Runs past the 10 s after which a connection without frames is given up. Repeated frames are
    // no new audio, but they do show that the station sends a known format.
    stream(http.last(), 12.0);  // frames 0 on again: all of them heard before

    EXPECT_FALSE(http.last()->aborted());
    EXPECT_EQ(count("Stanica ne šalje MP3 ni AAC"), 0);
    EXPECT_EQ(http.exchanges().size(), 2u);
}

struct FailureCase {
    const char* name;
    std::function<void(EngineTest&)> arrange;
    // The clock is moved by exactly this much, so a later failure would leave the log without the
    // expected line.
    Millis after;  // when the first attempt has failed
    QString line;
    Failure failure;  // what the listener is told
};

class EngineFailureTest : public EngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EngineFailureTest, LogsTheFailureWithItsKindAndCountsAReconnect) {
    GetParam().arrange(*this);
    make(30);
    start();
    clock->advance(GetParam().after);
    // Comparing the whole filtered list also shows that the failure was logged once and under no
    // second wording.
    EXPECT_EQ(logLines.filter(QRegularExpression("^(Greška|Nema)")), QStringList{GetParam().line});
    // Takes the first event that carries a failure, since later attempts may add their own.
    const auto failed = std::find_if(events.begin(), events.end(),
                                     [](const LogEvent& event) { return event.failure; });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(failed, events.end());
    EXPECT_EQ(failed->failure, GetParam().failure);
    clock->advance(100ms);
    EXPECT_EQ(stats.back().reconnects(), 1);
    EXPECT_FALSE(stats.back().connected());
}

// A lookup that hangs is given up after 4 s; a head or a body that does not come, after 5 s. Those
// three share one log line and are told as timedOut. The other cases fail before the clock moves.
INSTANTIATE_TEST_SUITE_P(
    Failures, EngineFailureTest,
    ::testing::Values(
        FailureCase{"refused",
                    [](EngineTest& t) {
                        // The failure kind travels inside the exception, so the listener is told
                        // of a refusal without the text being interpreted.
                        t.http.script(EngineTest::stationUrl,
                                      FakeAnswer::refuse(std::make_exception_ptr(NetworkError(
                                          "Connection refused", FailureKind::refused))));
                    },
                    0ms,
                    "Greška veze: Connection refused",
                    {FailureKind::refused}},
        FailureCase{
            "status",
            [](EngineTest& t) { t.http.script(EngineTest::stationUrl, FakeAnswer::body(404)); },
            0ms,
            "Greška veze: HTTP 404",
            {FailureKind::httpStatus, 404}},
        FailureCase{"duplicateHeader",
                    [](EngineTest& t) {
                        // The names differ in case only, which makes them the same header in HTTP.
                        // Equal values do not help: the second occurrence alone makes the answer
                        // broken.
                        t.http.script(EngineTest::stationUrl,
                                      FakeAnswer::open(
                                          200, {{"icy-metaint", "8000"}, {"Icy-Metaint", "8000"}}));
                    },
                    0ms,
                    "Greška veze: Header icy-metaint occurs twice",
                    {FailureKind::broken}},
        FailureCase{"noAddress",
                    [](EngineTest& t) { t.resolver->set("radio.test", {}); },
                    0ms,
                    "Greška veze: No address for radio.test",
                    {FailureKind::nameNotFound}},
        FailureCase{"lookupFails",
                    [](EngineTest& t) { t.resolver->fail("radio.test", "Host not found"); },
                    0ms,
                    "Greška veze: Host not found",
                    {FailureKind::nameNotFound}},
        FailureCase{"lookupHangs",
                    [](EngineTest& t) { t.resolver->hang("radio.test"); },
                    4s,
                    "Nema podataka 5 s, ponovno spajanje",
                    {FailureKind::timedOut}},
        FailureCase{"headNeverComes",
                    [](EngineTest&) {},
                    5s,
                    "Nema podataka 5 s, ponovno spajanje",
                    {FailureKind::timedOut}},
        FailureCase{
            "bodyNeverComes",
            [](EngineTest& t) { t.http.script(EngineTest::stationUrl, FakeAnswer::open()); },
            5s,
            "Nema podataka 5 s, ponovno spajanje",
            {FailureKind::timedOut}}),
    [](const auto& info) { return std::string(info.param.name); });

// A resolver without a network often says "host not found"; the listener is told the truth.
TEST_F(EngineTest, WithoutANetworkEveryFailureIsTheMissingInternet) {
    resolver->fail("radio.test", "Host not found");
    connectivity->report({"wifi"});  // the state the engine subscribes to
    make(30);
    start();
    // Comes after the first attempt has failed, so that failure keeps its own cause and the next
    // one shows the change.
    connectivity->report({"none"});
    ManualClock::drain();
    clock->advance(1s);  // the attempt after the first back-off
    // The log keeps the resolver's own words both times; the missing network shows in the event's
    // failure alone.
    EXPECT_EQ(logLines.filter("Greška veze: "),
              (QStringList{"Greška veze: Host not found", "Greška veze: Host not found"}));
    EXPECT_EQ(events.back().failure, Failure{FailureKind::noInternet});
    // A usable network ends the wait of 2 s at once. The lookup fails again, and with a network
    // present it is told as a name that was not found.
    connectivity->report({"ethernet"});
    ManualClock::drain();
    EXPECT_EQ(events.back().failure, Failure{FailureKind::nameNotFound});
}

TEST_F(EngineTest, ANoDataTimeoutAfterAudioLogsTheConnectionFirst) {
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    start();
    burst(http.last(), 1.0);
    // One millisecond short of 5 s after the last audio; the next one completes the limit.
    clock->advance(4999ms);
    EXPECT_EQ(count("Nema podataka 5 s, ponovno spajanje"), 0);
    clock->advance(1ms);
    EXPECT_EQ(count("Nema podataka 5 s, ponovno spajanje"), 1);
    EXPECT_TRUE(http.exchanges().front()->aborted());
    EXPECT_EQ(http.exchanges().size(), 2u) << "audio came, so no wait";
}

struct ProbeCase {
    const char* name;
    std::function<void(EngineTest&)> arrange;
    // Empty when the engine is expected to say nothing about choosing a server.
    std::optional<QString> line;
    QHostAddress pinnedAfter;
};

class EngineProbeTest : public EngineTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(EngineProbeTest, AfterThreeEmptyAttempts) {
    // Three failures lead to the probe, and the fourth request shows which address is pinned after
    // it.
    for (int i = 0; i < 4; ++i)
        http.script(stationUrl, FakeAnswer::body(404));
    make(30);
    start();
    GetParam().arrange(*this);
    clock->advance(8s);  // the fourth attempt comes after waits of 1, 2 and 4 s and the probes
    ASSERT_EQ(http.exchanges().size(), 4u);
    // Looks for the first line about choosing a server, whatever its wording, so that an
    // unexpected one is caught in the cases that expect none.
    const auto selection = std::find_if(logLines.begin(), logLines.end(), [](const QString& l) {
        return l.startsWith("Server ") || l.startsWith("Ni drugi") || l.startsWith("Internet");
    });
    if (GetParam().line) {
        ASSERT_NE(selection, logLines.end());
        EXPECT_EQ(*selection, *GetParam().line);
    } else {
        EXPECT_EQ(selection, logLines.end());
    }
    EXPECT_EQ(http.last()->request.pin->address, GetParam().pinnedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    ServerSelection, EngineProbeTest,
    ::testing::Values(
        ProbeCase{"anotherAnswers",
                  [](EngineTest& t) {
                      // The second address refuses and the third answers within the second that is
                      // left of the 8 s, so the fourth request already goes to the third.
                      t.probe->refuse(EngineTest::second);
                      t.probe->answer(EngineTest::third, 300ms);
                  },
                  "Server 127.0.0.2 ne odgovara, a 127.0.0.4 radi: prelazim", EngineTest::third},
        ProbeCase{"noneAnswers",
                  [](EngineTest& t) {
                      // When the other addresses fail too, the fault is taken to be the connection
                      // to the internet, and there is no reason to leave the pinned server.
                      t.probe->refuse(EngineTest::second);
                      t.probe->refuse(EngineTest::third);
                  },
                  "Ni drugi serveri ne odgovaraju: internet ne radi, ostajem na serveru 127.0.0.2",
                  EngineTest::first},
        ProbeCase{"lookupFails",
                  [](EngineTest& t) { t.resolver->fail("radio.test", "Host not found"); },
                  "Internet ne radi, ostajem na serveru 127.0.0.2", EngineTest::first},
        ProbeCase{"onlyThePinnedAddress",
                  [](EngineTest& t) { t.resolver->set("radio.test", {EngineTest::first}); },
                  std::nullopt, EngineTest::first},
        ProbeCase{"networkDown",
                  [](EngineTest& t) {
                      // This address would answer, so if the pin stays, it is because no network
                      // is reported and not because the probes failed.
                      t.probe->answer(EngineTest::second);
                      t.connectivity->report({"ethernet"});
                      ManualClock::drain();
                      t.connectivity->report({"none"});
                  },
                  std::nullopt, EngineTest::first}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ANetworkChangeEndsABackoffWaitAtOnce) {
    for (int i = 0; i < 4; ++i)
        http.script(stationUrl, FakeAnswer::body(404));
    // The third failure sets off probes; with both refused, the fourth attempt still follows after
    // its plain wait.
    probe->refuse(second);
    probe->refuse(third);
    connectivity->report({"ethernet"});  // the state at subscription: not a change
    make(30);
    start();
    clock->advance(8s);  // the fourth failure at 7 s is followed by a wait of 8 s
    ASSERT_EQ(http.exchanges().size(), 4u);
    connectivity->report({"wifi", "vpn"});
    ManualClock::drain();
    // The fifth request is made without the clock moving, with about 7 s of the wait still to go.
    EXPECT_EQ(http.exchanges().size(), 5u);
    EXPECT_EQ(count("Mreža promijenjena: ethernet"), 0);
    EXPECT_EQ(count("Mreža promijenjena: wifi, vpn"), 1);
}

TEST_F(EngineTest, ANetworkChangeReplacesALiveConnectionAndTheAssemblerJoinsThem) {
    http.script(stationUrl, FakeAnswer::open());
    http.script(stationUrl, FakeAnswer::open());
    connectivity->report({"wifi"});
    make(30);
    start();
    // Kept because http.last() refers to the new connection after the change, while the old one is
    // checked too.
    const auto before = http.last();
    stream(before, 3.0);
    connectivity->report({"none"});
    ManualClock::drain();
    EXPECT_FALSE(before->aborted()) << "no usable network: nothing to reconnect to";
    connectivity->report({"ethernet"});
    ManualClock::drain();
    EXPECT_TRUE(before->aborted());
    ASSERT_EQ(http.exchanges().size(), 2u);
    // The new network gets a client of its own, and the connection is not taken from the old one.
    EXPECT_EQ(http.clientsMade(), 2);

    // The new connection's burst repeats the last 40 frames.
    nextFrame -= 40;
    // Of these 60 frames 40 are known, about 1.0 s, and 20 are new. The overlap lets the two
    // connections be joined without a gap.
    burst(http.last(), 60 * mp3FrameSeconds);
    // The first line, about the initial connection, is left out. The order shows that the old
    // connection ends before the new one is reported and the join follows last.
    EXPECT_EQ(
        logLines.mid(1),
        (QStringList{"Mreža promijenjena: none", "Mreža promijenjena: ethernet",
                     "Greška veze: forced close", "Ponovo spojeno (pokušaj 1, server 127.0.0.2)",
                     "Spojeno bez gubitka (ponovljeno 1.0 s izbačeno)"}));
    clock->advance(100ms);
    EXPECT_EQ(stats.back().losslessJoins(), 1);
}

TEST_F(EngineTest, JoinsAreCountedAndLoggedWithDamagedFramesOrAsAGap) {
    http.script(stationUrl, FakeAnswer::open());
    http.script(stationUrl, FakeAnswer::open());
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    start();
    holdThenDrop(http.last());
    // Two frames of nothing known, then a repeat of the last 15 frames, then new audio.
    http.last()->push(mp3Frames(2, 100'000) + mp3Frames(50, nextFrame - 15));
    // 50 frames from 15 back contain 35 new ones. The fixture's counter has to follow, or the next
    // hold would send frames already heard and count as repeats.
    nextFrame += 35;
    holdThenDrop(http.last());
    // Frames from a far number match nothing heard before, so no overlap is found and the join
    // counts as a gap.
    http.last()->push(mp3Frames(60, 200'000));
    ManualClock::drain();
    // The 15 repeated frames last 0.39 s, logged as 0.4, and the two unknown ones before them are
    // told as damaged.
    EXPECT_EQ(count("Spojeno bez gubitka (ponovljeno 0.4 s izbačeno, 2 oštećenih okvira)"), 1);
    EXPECT_EQ(count("Spojeno s prekidom: dio programa preskočen"), 1);
    clock->advance(100ms);
    EXPECT_EQ(stats.back().losslessJoins(), 1);
    EXPECT_EQ(stats.back().gapJoins(), 1);
}

TEST_F(EngineTest, TitlesComeFromTheMetadataWithoutRepeatsPlaceholdersOrTheStationName) {
    http.script(stationUrl,
                FakeAnswer::open(200, {{"icy-metaint", "417"}, {"icy-name", "Radio Test"}}));
    make(0);
    start();
    // Two titles are expected from these eight. The repeat, the empty ones, the dash and the
    // station name are passed over, and C with spaces around it is trimmed, so the plain C after
    // it is a repeat.
    const QByteArray titles[] = {"A - B", "A - B", "", "-", "Radio Test", " C ", "C", ""};
    QByteArray body;
    for (int i = 0; i < 8; ++i)
        body += icyBlock(mp3Frames(1, i), titles[i]);
    // Fills up to 77 frames, about 2.01 s. That just reaches the 2 s floor, so playback starts and
    // the frames with the titles are not trimmed away.
    for (int i = 8; i < 77; ++i)
        body += icyBlock(mp3Frames(1, i), "");
    http.last()->push(body);
    playThrough();
    EXPECT_EQ(logLines.filter("Pjesma: "), (QStringList{"Pjesma: A - B", "Pjesma: C"}));
    EXPECT_EQ(stats.back().title(), "C");
    EXPECT_EQ(stats.back().stationName(), "Radio Test");
    EXPECT_EQ(stats.back().codec(), Codec::mp3);
}

TEST_F(EngineTest, TitleAndStationNameArriveWithoutControlCharacters) {
    http.script(stationUrl, FakeAnswer::open(200, {{"icy-metaint", "417"},
                                                   {"icy-name", "Radio\x1b[2J\x07\r\nTest"}}));
    make(0);
    start();
    // The escape and bell bytes are removed, while the printable rest of the terminal sequences
    // stays, as in ]0;owned[2JSong. In the station name the carriage return and line feed become a
    // single space.
    QByteArray body = icyBlock(mp3Frames(1, 0), "\x1b]0;owned\x07\x1b[2JSong");
    for (int i = 1; i < 77; ++i)
        body += icyBlock(mp3Frames(1, i), "");
    http.last()->push(body);
    playThrough();
    EXPECT_EQ(logLines.filter("Pjesma: "), QStringList{"Pjesma: ]0;owned[2JSong"});
    EXPECT_EQ(stats.back().stationName(), "Radio[2J Test");
}

class EngineMetaintTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EngineMetaintTest, WithoutAUsableMetaintTheBodyIsAllAudio) {
    QList<std::pair<QByteArray, QByteArray>> headers;
    // An empty parameter stands for an answer without the header.
    if (*GetParam())
        headers.append(std::pair<QByteArray, QByteArray>("icy-metaint", GetParam()));
    http.script(stationUrl, FakeAnswer::open(200, headers));
    make(30);
    start();
    http.last()->push(mp3Frames(100));
    clock->advance(100ms);
    // If bytes were taken out as metadata, frames would be damaged and the reserve would be less
    // than 100 whole frames.
    EXPECT_NEAR(stats.back().reserveSeconds(), 100 * mp3FrameSeconds, 1e-9);
}

// The header missing, zero and not a number are to have the same effect.
INSTANTIATE_TEST_SUITE_P(Metaint, EngineMetaintTest, ::testing::Values("", "0", "abc"));

TEST_F(EngineTest, StopDuringABackoffWaitEndsTheLoopAndTheStart) {
    http.script(stationUrl, FakeAnswer::body(404));
    make(30);
    start();
    // Halfway through the first wait of 1 s, so a timer is pending when the stop comes.
    clock->advance(500ms);
    stop();
    // Far longer than the longest wait between attempts, so a loop still running would have made
    // another request.
    clock->advance(60s);
    EXPECT_EQ(http.exchanges().size(), 1u);
    // The start had not completed for lack of audio, so the stop ends it with an error instead of
    // leaving it waiting.
    EXPECT_EQ(startError, "stopped");
    // A timer left behind would fire into an engine that has finished.
    EXPECT_EQ(clock->pendingTimers(), 0u);
    EXPECT_FALSE(followsTheNetwork());
    EXPECT_TRUE(server->closed());
    EXPECT_TRUE(engine->log().closed());
    EXPECT_TRUE(engine->stats().closed());
}

TEST_F(EngineTest, StopDuringAConnectionAbortsItWithoutAnErrorLine) {
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    start();
    burst(http.last(), 1.0);
    stop();
    EXPECT_TRUE(http.last()->aborted());
    // The abort is the engine's own doing, so neither an error nor a reconnect is told.
    EXPECT_EQ(logLines, QStringList{"Spojeno na stanicu (server 127.0.0.2)"});
    EXPECT_EQ(http.exchanges().size(), 1u);
}

TEST_F(EngineTest, StartAfterStopFailsAtOnce) {
    make(30);
    stop();
    start();
    EXPECT_EQ(startError, "stopped");
    // The stop is noticed before a server is made, so there is nothing to release.
    EXPECT_EQ(server, nullptr);
}

TEST_F(EngineTest, AStopWhileTheServerIsBeingBoundReleasesEverythingBegunAfterIt) {
    // Holds the bind open, so that the stop falls between the request to listen and its result.
    holdListen = true;
    make(30);
    start();
    stop();
    // The bind succeeds after the stop. The start must then notice the stop, give the port back
    // and go no further, to neither network changes nor the station.
    server->releaseListen();
    clock->advance(1s);
    EXPECT_EQ(startError, "stopped");
    EXPECT_FALSE(server->listening());
    EXPECT_FALSE(followsTheNetwork());
    EXPECT_EQ(clock->pendingTimers(), 0u);
    EXPECT_TRUE(http.exchanges().empty());
}

TEST_F(EngineTest, AStopDuringALookupThatAnswersLateOpensNoConnection) {
    // The answer comes 2 s later, after the stop but within the 3 s the clock moves, so a late
    // result really arrives.
    resolver->set("radio.test", {first}, 2s);
    make(30);
    start();
    stop();
    clock->advance(3s);
    EXPECT_TRUE(http.exchanges().empty());
    EXPECT_EQ(startError, "stopped");
}

TEST_F(EngineTest, DestroyingTheEngineDuringALookupLeavesNothingBehind) {
    resolver->hang("radio.test");
    make(30);
    start();
    // Stopping comes before destruction, with the lookup still unanswered; what is left of it must
    // not reach the engine afterwards.
    stop();
    engine.reset();
    clock->advance(5s);  // the lookup ends after the engine is gone
    EXPECT_EQ(clock->pendingTimers(), 0u);
}

}  // namespace
}  // namespace orvanta::testing
