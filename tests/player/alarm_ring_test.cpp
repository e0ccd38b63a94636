// How the handler rings an alarm: its station, the rising volume, the tone when the station does
// not play, the give-up, and the end.

#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

const QString toneLine = QString::fromUtf8("Alarm: stanica ne odgovara, zvoni rezervni zvuk");

// The tone comes from the same source factory as the stations, under the address `tone:`, so the
// newest source tells whether the handler has switched to it.
class AlarmRingTest : public HandlerTest {
protected:
    // The station engines never get a reserve together: the player stays unloaded.
    void silenceStations() { sources.startGate = Completer<>(); }
    bool toneStarted() const { return lastSource() && lastSource()->url == QUrl("tone:"); }
};

// An empty `alarmStation` means none was chosen; an empty `last` leaves the fixture's store as it
// is, with no last station.
struct TargetCase {
    const char* name;
    std::optional<QString> alarmStation;
    std::optional<QString> last;
    QString expected;
};

class AlarmTargetTest : public AlarmRingTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AlarmTargetTest, PlaysTheAlarmStationElseTheLastElseTheFirst) {
    settings->setAlarmStation(GetParam().alarmStation);
    if (GetParam().last)
        store->setLast(*GetParam().last);
    handler->alarmRings(false);
    // Runs the queued work without moving the time, so the choice and the start are checked at the
    // very moment of the alarm.
    ManualClock::drain();
    EXPECT_TRUE(handler->alarmRinging());
    EXPECT_TRUE(logTexts().contains("Alarm zvoni"));
    ASSERT_TRUE(handler->station());
    EXPECT_EQ(handler->station()->id(), GetParam().expected);
    EXPECT_TRUE(handler->playing());
    // A single source shows that the station was settled before anything started, not found by
    // trying one after another.
    ASSERT_EQ(sources.created.size(), 1u);
}

// In "ChosenGone" the id "x" is not in the store. The last station there is "b" and not "a", so
// falling back to the last cannot be mistaken for falling back to the first.
INSTANTIATE_TEST_SUITE_P(
    Choices, AlarmTargetTest,
    ::testing::Values(TargetCase{"Chosen", "b", "a", "b"}, TargetCase{"ChosenGone", "x", "b", "b"},
                      TargetCase{"NoneChosen", std::nullopt, "b", "b"},
                      TargetCase{"NeitherChosenNorLast", std::nullopt, std::nullopt, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmRingTest, TheVolumeRisesFromAThirdToFullOverAMinute) {
    handler->alarmRings(false);
    ManualClock::drain();
    EXPECT_DOUBLE_EQ(player->volume(), 0.3);
    clock.advance(30s);
    // The rise is linear: 0.3 + 0.7 * 30 / 60 = 0.65.
    EXPECT_NEAR(player->volume(), 0.65, 1e-9);
    clock.advance(29500ms);
    EXPECT_NEAR(player->volume(), 0.3 + 0.7 * 59.5 / 60, 1e-9);
    clock.advance(500ms);
    // Compared exactly, unlike the steps before: the rise must end on full volume and not on a
    // rounded value near it.
    EXPECT_EQ(player->volume(), 1.0);
    const auto volumeCalls = player->callsStartingWith("volume").size();
    clock.advance(10s);
    EXPECT_EQ(player->callsStartingWith("volume").size(), volumeCalls) << "the rise has ended";
}

TEST_F(AlarmRingTest, AStationThatDoesNotPlayIn20sGivesWayToTheTone) {
    silenceStations();
    handler->alarmRings(false);
    clock.advance(19500ms);
    EXPECT_FALSE(handler->alarmFallback());
    EXPECT_FALSE(toneStarted());
    clock.advance(500ms);
    EXPECT_TRUE(handler->alarmFallback());
    EXPECT_TRUE(handler->alarmRinging());
    EXPECT_TRUE(logTexts().contains(toneLine));
    ASSERT_TRUE(toneStarted());
    // The front source is the station's and the newest is the tone's, so the switch both stops the
    // one and starts the other.
    EXPECT_EQ(sources.created.front()->stopCalls, 1) << "the silent station is stopped";
    EXPECT_TRUE(player->calls.contains("load stream http://127.0.0.1:40001/tone.wav"));
    EXPECT_TRUE(player->playing());
    EXPECT_TRUE(handler->playing());
    EXPECT_EQ(handler->station()->id(), "a") << "stop and play later resume the station";
}

TEST_F(AlarmRingTest, AStationThatPlaysKeepsRinging) {
    handler->alarmRings(false);
    // 25 s lie beyond the 20 s limit, so a switch that was still pending would show.
    clock.advance(25s);
    EXPECT_FALSE(handler->alarmFallback());
    EXPECT_FALSE(toneStarted());
    EXPECT_EQ(sources.created.size(), 1u);
}

TEST_F(AlarmRingTest, FallbackOrAnEmptyListRingsTheToneAtOnce) {
    // The stations are removed in the second pass only, since the first needs a full list. That
    // pass calls `alarmRings` with false, so the empty list alone accounts for the fallback.
    for (const bool emptyList : {false, true}) {
        SCOPED_TRACE(emptyList ? "empty list" : "fallback asked");
        if (emptyList)
            for (const auto& id : {"a", "b", "h"})
                store->remove(id);
        handler->alarmRings(!emptyList);
        ManualClock::drain();
        EXPECT_TRUE(handler->alarmFallback());
        EXPECT_TRUE(toneStarted());
        // Ends this ring, so that the next pass begins a new one.
        runTask(handler->stop());
    }
}

TEST_F(AlarmRingTest, RingingNobodyAnswersStopsAfter30Minutes) {
    handler->alarmRings(false);
    clock.advance(30min - 1s);
    EXPECT_TRUE(handler->alarmRinging());
    EXPECT_TRUE(handler->playing());
    clock.advance(1s);
    EXPECT_FALSE(handler->alarmRinging());
    EXPECT_FALSE(handler->playing());
    // The last two lines in order: the reason for giving up is logged before the stop it causes.
    EXPECT_EQ(logTexts().mid(logTexts().size() - 2),
              QStringList({"Alarm: 30 min bez odgovora, gasim", "Zaustavljeno"}));
    ASSERT_EQ(locks.sent.size(), 1u);
    EXPECT_EQ(locks.sent[0].method, "alarmDone");
}

TEST_F(AlarmRingTest, StoppingEndsTheRingAndCancelsItsThreeTimers) {
    silenceStations();  // keeps the switch to the tone pending
    // A baseline, so that timers which the fixture already has running do not count.
    const auto before = clock.pendingTimers();
    handler->alarmRings(false);
    clock.advance(1s);
    // One second in, all three are still pending: the volume's rise, the switch to the tone after
    // 20 s and the give-up after 30 minutes.
    EXPECT_EQ(clock.pendingTimers(), before + 3);
    runTask(handler->stop());
    EXPECT_FALSE(handler->alarmRinging());
    // Stopping restores full volume at once, although the rise had barely left 0.3. Later playback
    // would otherwise stay quiet.
    EXPECT_EQ(player->volume(), 1.0);
    EXPECT_EQ(clock.pendingTimers(), before);
    // Longer than the longest of the three, so a timer that outlived the stop would have fired by
    // now.
    clock.advance(31min);
    EXPECT_FALSE(toneStarted());
    EXPECT_EQ(player->volume(), 1.0);
    EXPECT_FALSE(logTexts().contains("Alarm: 30 min bez odgovora, gasim"));
}

}  // namespace
}  // namespace orvanta::testing
