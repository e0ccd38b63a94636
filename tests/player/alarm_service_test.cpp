// When the alarm service rings: the alarm minute on a listed day, the late check, the snooze.

#include "player/alarm_service.h"
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

const QDate monday(2026, 1, 5);

class AlarmServiceTest : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        locksPeer = &service;
        makeHandler();
        service.attach(*handler, *settings);
        settings->setAlarmOn(true);
        settings->setAlarmHour(7);
        settings->setAlarmMinute(0);
    }

    // Sets the wall clock; every advance here is whole seconds, so a check falls one second on.
    void startAt(const QDate& day, const QTime& time) { clock.setLocalTime(QDateTime(day, time)); }

    AlarmService service{clock};
};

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
    clock.advance(30s);
    EXPECT_FALSE(handler->alarmRinging()) << "the minute rings once";
}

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
    startAt(monday, QTime(6, 59, 0));
    clock.advance(1s);
    // As after a suspend: the wall clock has moved on, the next check comes late.
    startAt(monday, QTime(7, 0).addSecs(GetParam().lateSeconds - 1));
    clock.advance(1s);
    EXPECT_EQ(handler->alarmRinging(), GetParam().rings);
    if (GetParam().rings)
        return;
    clock.advance(10min);
    EXPECT_FALSE(handler->alarmRinging()) << "the skipped alarm stays skipped";
    startAt(monday.addDays(1), QTime(6, 59, 59));
    clock.advance(1s);
    EXPECT_TRUE(handler->alarmRinging()) << "the next day rings again";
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
    runTask(handler->snoozeAlarm());
    EXPECT_FALSE(handler->alarmRinging());
    EXPECT_TRUE(console.filter("[radio] snooze").isEmpty()) << "the service takes the snooze";
    clock.advance(10min - 1s);
    EXPECT_FALSE(handler->alarmRinging());
    clock.advance(1s);
    EXPECT_TRUE(handler->alarmRinging());
    EXPECT_EQ(clock.localTime().time(), QTime(7, 10));
}

TEST_F(AlarmServiceTest, AnotherAlarmTimeTheSameDayRingsToo) {
    startAt(monday, QTime(6, 59, 59));
    clock.advance(1s);
    runTask(handler->stop());
    settings->setAlarmMinute(30);
    clock.advance(30min - 1s);
    EXPECT_FALSE(handler->alarmRinging());
    clock.advance(1s);
    EXPECT_TRUE(handler->alarmRinging());
}

TEST_F(AlarmServiceTest, OtherMethodsAreNotImplemented) {
    EXPECT_THROW(runTask(service.invoke("lock", true)), NotImplementedError);
}

}  // namespace
}  // namespace orvanta::testing
