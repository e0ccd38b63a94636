// When the alarm service rings: the alarm minute on a listed day, the late check, the snooze,
// and how seldom it wakes for that.

#include "player/alarm_service.h"
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

const QDate monday(2026, 1, 5);

// Puts the real service where the handler's lock channel goes, with an alarm at 07:00. The days
// are left at the settings' default unless a test sets them.
class AlarmServiceTest : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        locksPeer = &service;
        // The base set-up has already built a handler on the fake channel. The channel is handed
        // over at construction, so the handler must be built again to reach the service.
        makeHandler();
        settings->setAlarmOn(true);
        settings->setAlarmHour(7);
        settings->setAlarmMinute(0);
    }

    // The program starts at that local time.
    void startAt(const QDate& day, const QTime& time) {
        // The time is set before the service is attached, because its first wait is measured from
        // the clock it finds then.
        clock.setLocalTime(QDateTime(day, time));
        service.attach(*handler, *settings);
    }
    // The wall clock jumps (set by hand, or a suspend: the monotonic clock and the timers on
    // it stood still meanwhile).
    void wallClockAt(const QDate& day, const QTime& time) {
        clock.setLocalTime(QDateTime(day, time));
    }

    // Destroyed after TearDown has dropped the handler that was given it, and before the base
    // fixture's clock that it uses.
    AlarmService service{clock};
};

// Days are numbered as in QDate, from 1 for Monday to 7 for Sunday.
struct DayCase {
    const char* name;
    bool on;
    std::set<int> days;
    QDate date;
    bool rings;
};

class AlarmDayTest : public AlarmServiceTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(AlarmDayTest, RingsAtTheMinuteOnAListedDayWhenOn) {
    settings->setAlarmOn(GetParam().on);
    settings->setAlarmDays(GetParam().days);
    startAt(GetParam().date, QTime(6, 59, 58));
    clock.advance(1s);
    EXPECT_FALSE(handler->alarmRinging()) << "06:59:59 is before the minute";
    clock.advance(1s);
    EXPECT_EQ(handler->alarmRinging(), GetParam().rings);
    runTask(handler->stop());
    // Ends at 07:00:30, still inside the alarm minute, where a service that only compared hour and
    // minute would ring again.
    clock.advance(30s);
    EXPECT_FALSE(handler->alarmRinging()) << "the minute rings once";
}

// "AnotherDay" lists every day but Monday, so numbering that is off by one would make it ring.
// "SundayIsSeven" does the same for a count that starts the week at 0.
INSTANTIATE_TEST_SUITE_P(
    Days, AlarmDayTest,
    ::testing::Values(DayCase{"ListedMonday", true, {1, 3}, monday, true},
                      DayCase{"SundayIsSeven", true, {7}, monday.addDays(6), true},
                      DayCase{"AnotherDay", true, {2, 3, 4, 5, 6, 7}, monday, false},
                      DayCase{"SwitchedOff", false, {1, 2, 3, 4, 5, 6, 7}, monday, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateCase {
    const char* name;
    int lateSeconds;  // of the first check at or after 07:00
    bool rings;
};

class AlarmLateTest : public AlarmServiceTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(AlarmLateTest, ACheckMoreThanFiveMinutesLateSkipsThatDay) {
    startAt(monday, QTime(6, 59, 0));  // the check waits for 07:00, a minute on
    // A suspend in that minute: the check comes when the clock has moved on by the suspend.
    wallClockAt(monday, QTime(6, 59).addSecs(GetParam().lateSeconds));
    // With 300 the clock was moved to 07:04:00 and this minute brings the check to 07:05:00, just
    // in time. With 301 it is 07:05:01, and the day is skipped.
    clock.advance(1min);
    EXPECT_EQ(handler->alarmRinging(), GetParam().rings);
    if (GetParam().rings)
        return;
    clock.advance(10min);
    EXPECT_FALSE(handler->alarmRinging()) << "the skipped alarm stays skipped";
    wallClockAt(monday.addDays(1), QTime(6, 59, 59));
    // The clock ends at 07:00:59. To ring by then, the service must look at the wall clock at
    // least once a minute: one long wait until the next alarm would not notice the jump.
    clock.advance(1min);
    EXPECT_TRUE(handler->alarmRinging()) << "the next day rings, the clock's jump seen in time";
    EXPECT_LE(clock.localTime(), QDateTime(monday.addDays(1), QTime(7, 1)));
}

INSTANTIATE_TEST_SUITE_P(Lateness, AlarmLateTest,
                         ::testing::Values(LateCase{"FiveMinutes", 300, true},
                                           LateCase{"FiveMinutesAndASecond", 301, false},
                                           LateCase{"AnHour", 3600, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmServiceTest, SnoozeRingsAgainTenMinutesLater) {
    startAt(monday, QTime(6, 59, 59));
    clock.advance(1s);
    ASSERT_TRUE(handler->alarmRinging());
    // The handler passes the snooze to the service through its lock channel; the service then owes
    // the second ring.
    runTask(handler->snoozeAlarm());
    EXPECT_FALSE(handler->alarmRinging());
    EXPECT_TRUE(console.filter("[radio] snooze").isEmpty()) << "the service takes the snooze";
    clock.advance(10min - 1s);
    EXPECT_FALSE(handler->alarmRinging());
    clock.advance(1s);
    EXPECT_TRUE(handler->alarmRinging());
    // No virtual time passed between the ring and the snooze, so the ten minutes count from 07:00
    // exactly.
    EXPECT_EQ(clock.localTime().time(), QTime(7, 10));
}

TEST_F(AlarmServiceTest, AnotherAlarmTimeTheSameDayRingsToo) {
    startAt(monday, QTime(6, 59, 59));
    clock.advance(1s);
    runTask(handler->stop());
    // The service is not attached again and must take the new time from the settings. Having rung
    // at 07:00 bars only that time, not the whole day.
    settings->setAlarmMinute(30);
    clock.advance(30min - 1s);
    EXPECT_FALSE(handler->alarmRinging());
    clock.advance(1s);
    EXPECT_TRUE(handler->alarmRinging());
}

// `wakeUps` is an upper bound on timers fired: 60 allows one a minute, 0 demands that no timer
// fires while the alarm cannot ring.
struct IdleCase {
    const char* name;
    bool on;
    std::set<int> days;
    std::size_t wakeUps;  // at most, from 06:00 to 06:59:59
};

class AlarmIdleTest : public AlarmServiceTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(AlarmIdleTest, WakesOnlyWhenTheAlarmCanRing) {
    settings->setAlarmOn(GetParam().on);
    settings->setAlarmDays(GetParam().days);
    startAt(monday, QTime(6, 0));
    // Taken after the start, so timers fired earlier do not count.
    const std::size_t before = clock.firedTimers();
    clock.advance(1h - 1s);
    EXPECT_LE(clock.firedTimers() - before, GetParam().wakeUps);
    EXPECT_FALSE(handler->alarmRinging());
    clock.advance(1s);
    // The last second reaches 07:00, which proves that the few wake-ups did not cost the alarm
    // itself.
    EXPECT_EQ(handler->alarmRinging(), GetParam().on && !GetParam().days.empty());
}

INSTANTIATE_TEST_SUITE_P(Idle, AlarmIdleTest,
                         ::testing::Values(IdleCase{"Off", false, {1, 2, 3, 4, 5}, 0},
                                           IdleCase{"NoDay", true, {}, 0},
                                           IdleCase{"OnForLater", true, {1}, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmServiceTest, SwitchingTheAlarmOnArmsIt) {
    settings->setAlarmOn(false);
    startAt(monday, QTime(6, 0));
    clock.advance(30min);
    // While off, the service has no timer that would find this out, so the change of the setting
    // itself must start the wait.
    settings->setAlarmOn(true);
    clock.advance(30min - 1s);
    EXPECT_FALSE(handler->alarmRinging());
    clock.advance(1s);
    EXPECT_TRUE(handler->alarmRinging());
}

TEST_F(AlarmServiceTest, OtherMethodsAreNotImplemented) {
    // The service stands in for a method channel, so a name it does not handle has to come out of
    // the task as this exception.
    EXPECT_THROW(runTask(service.invoke("lock", true)), NotImplementedError);
}

}  // namespace
}  // namespace orvanta::testing
