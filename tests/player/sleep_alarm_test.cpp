/*
 * Checks the sleep timer, the set volume and the alarm with its snooze, which all meet in the
 * player's volume or in a stop. The volume sent to the player is the set volume on a cubic curve
 * times the share of the current fade or alarm rise, and ending either brings the set volume back.
 * Time moves just through the manual clock, so a fade can be checked at an exact second. Calls
 * meant for the alarm service are recorded in `locks`.
 */
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

class SleepAlarmTest : public HandlerTest {};

TEST_F(SleepAlarmTest, SleepTimerFadesOutAndStops) {
    playAndSettle("a");
    handler->startSleepTimer(15min);
    EXPECT_EQ(logTexts().last(), "Tajmer za spavanje: 15 min");
    EXPECT_EQ(handler->sleepUntil(), clock.localTime().addSecs(900));
    EXPECT_EQ(handler->property("sleepUntil").toDateTime(), clock.localTime().addSecs(900));
    // The fade covers the last 30 s. At 880 of 900 s there are 20 s left, and 20/30 gives 0.667.
    clock.advance(880s);
    EXPECT_NEAR(player->volume(), 0.667, 0.001);
    clock.advance(20s);
    EXPECT_EQ(logTexts().mid(logTexts().size() - 2),
              QStringList({"Tajmer za spavanje: gasim", "Zaustavljeno"}));
    EXPECT_FALSE(handler->sleepUntil());
    EXPECT_TRUE(handler->property("sleepUntil").isNull());  // no timer reads as null, not a date
    // The volume is put back after the stop, or the next start would be silent.
    EXPECT_EQ(player->volume(), 1.0);
    EXPECT_FALSE(handler->playing());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(SleepAlarmTest, NewTimerReplacesTheRunningOneAndRestoresTheVolume) {
    handler->startSleepTimer(1min);
    // Ten seconds are left, so the volume is near 10/30. The second timer has to undo this fade,
    // and the first one must not fire ten seconds later.
    clock.advance(50s);
    EXPECT_LT(player->volume(), 0.5);
    handler->startSleepTimerMinutes(30);
    EXPECT_EQ(player->volume(), 1.0);
    clock.advance(20min);
    EXPECT_EQ(player->volume(), 1.0);
    EXPECT_TRUE(handler->sleepUntil());
}

TEST_F(SleepAlarmTest, CancelWithoutATimerLeavesTheVolumeAlone) {
    // The start has already sent a volume, so the lists are compared before and after instead of
    // expecting an empty one.
    const QStringList before = player->callsStartingWith("volume");
    handler->cancelSleepTimer();
    EXPECT_EQ(player->callsStartingWith("volume"), before);
}

TEST_F(SleepAlarmTest, TheSetVolumeReachesThePlayerOnTheCubicCurveFromTheStartOn) {
    EXPECT_EQ(player->volume(), 1.0);
    // The player gets the cube of the setting: 0.5 gives 0.125, and 0.6 below gives 0.216.
    settings->setVolume(0.5);
    EXPECT_DOUBLE_EQ(player->volume(), 0.125);
    settings->setVolume(0.0);
    EXPECT_EQ(player->volume(), 0.0);

    settings->setVolume(0.6);
    handler.reset();
    makeHandler();
    EXPECT_DOUBLE_EQ(player->volume(), 0.216) << "a new handler applies the saved volume";
}

TEST_F(SleepAlarmTest, TheFadeAndTheAlarmRiseScaleTheSetVolumeAndPutItBack) {
    settings->setVolume(0.5);
    playAndSettle("a");
    handler->startSleepTimer(1min);
    // With 15 of the 30 fade seconds left the share is one half, so the player gets 0.125 * 0.5 =
    // 0.0625. Setting the volume to 1.0 now gives 0.5, not 1.0.
    clock.advance(45s);
    EXPECT_NEAR(player->volume(), 0.125 * 0.5, 0.002) << "half way through the fade";
    settings->setVolume(1.0);
    EXPECT_NEAR(player->volume(), 0.5, 0.02) << "a change during the fade is faded too";
    settings->setVolume(0.5);
    handler->cancelSleepTimer();
    EXPECT_DOUBLE_EQ(player->volume(), 0.125);

    handler->alarmRings(false);
    ManualClock::drain();
    // The alarm starts at 0.3 of the set volume and rises evenly for 60 s: after 30 s the share is
    // 0.3 + 0.7 / 2 = 0.65, and after 60 s it is 1.
    EXPECT_DOUBLE_EQ(player->volume(), 0.3 * 0.125);
    clock.advance(30s);
    EXPECT_NEAR(player->volume(), 0.65 * 0.125, 1e-9);
    clock.advance(30s);
    EXPECT_DOUBLE_EQ(player->volume(), 0.125);
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_DOUBLE_EQ(player->volume(), 0.125);
}

TEST_F(SleepAlarmTest, StoppingByHandCancelsTheTimer) {
    playAndSettle("a");
    handler->startSleepTimer(45min);
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_FALSE(handler->sleepUntil());
    // The timer must be gone from the clock too, not just hidden from sleepUntil().
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_TRUE(locks.sent.empty());  // no alarm rang: nothing for the alarm service
}

TEST_F(SleepAlarmTest, SnoozeStopsThenReportsAlarmDoneAndTheSnoozeEnd) {
    // The odd 20 seconds show that the snooze runs ten minutes from now: the service gets 07:40:20
    // in milliseconds, while the log shows just 07:40.
    clock.setLocalTime(QDateTime(QDate(2026, 1, 5), QTime(7, 30, 20)));
    playAndSettle("a");
    handler->alarmRings(true);
    EXPECT_TRUE(handler->alarmFallback());
    runTask(handler->snoozeAlarm());
    EXPECT_TRUE(logTexts().contains(QString::fromUtf8("Alarm odgođen do 07:40")));
    EXPECT_EQ(logTexts().last(), "Zaustavljeno");
    EXPECT_FALSE(handler->playing());
    EXPECT_FALSE(handler->alarmRinging());
    EXPECT_FALSE(handler->alarmFallback());
    // The order counts: the service hears that this alarm is done before it is given the time of
    // the next ring.
    ASSERT_EQ(locks.sent.size(), 2u);
    EXPECT_EQ(locks.sent[0].method, "alarmDone");
    EXPECT_FALSE(locks.sent[0].argument.isValid());
    EXPECT_EQ(locks.sent[1].method, "snooze");
    EXPECT_EQ(locks.sent[1].argument.toLongLong(),
              QDateTime(QDate(2026, 1, 5), QTime(7, 40, 20)).toMSecsSinceEpoch());
}

TEST_F(SleepAlarmTest, SnoozeWithoutAnAlarmServiceIsLoggedNotFatal) {
    // Both calls fail, yet the station has to be stopped and no exception may reach the caller.
    locks.failing = {"snooze", "alarmDone"};
    playAndSettle("a");
    handler->alarmRings(false);
    EXPECT_NO_THROW(runTask(handler->snoozeAlarm()));
    EXPECT_FALSE(handler->playing());
    EXPECT_TRUE(console.contains("[radio] snooze: not implemented"));
    EXPECT_FALSE(handler->snoozedUntil());  // the snooze is lost: none is shown
}

TEST_F(SleepAlarmTest, ASnoozeIsShownUntilItsRingOrItsEnd) {
    const QDateTime ring(QDate(2026, 1, 5), QTime(7, 30, 20));
    for (const bool ringsAgain : {true, false}) {
        SCOPED_TRACE(ringsAgain ? "it rings" : "its time passes");
        // Both rounds use the same handler, so the clock is set back for the second; the stop at
        // the end of the ringing branch ends the first round's alarm.
        clock.setLocalTime(ring);
        handler->alarmRings(false);
        runTask(handler->snoozeAlarm());
        EXPECT_EQ(handler->snoozedUntil(), ring.addSecs(600));
        EXPECT_EQ(handler->property("snoozedUntil").toDateTime(), ring.addSecs(600));
        clock.advance(9min);
        EXPECT_TRUE(handler->snoozedUntil());
        if (ringsAgain) {
            // A new ring clears the shown snooze at once, a minute before its time.
            handler->alarmRings(false);
            EXPECT_FALSE(handler->snoozedUntil());
            runTask(handler->stop());
        } else {
            // The tenth minute is now full, so the snooze disappears although no ring came.
            clock.advance(1min);
            EXPECT_FALSE(handler->snoozedUntil());
            EXPECT_TRUE(handler->property("snoozedUntil").isNull());
        }
    }
}

}  // namespace
}  // namespace orvanta::testing
