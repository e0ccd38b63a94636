/*
 * Exercises the asynchronous building blocks: broadcasts, the manual clock, interruptible sleeps,
 * timeouts and the task runner. Most tests replace real time with a ManualClock, so nothing
 * happens until the test drains the queue or advances the clock. Only the last test waits on a
 * real timer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/broadcast.h"
#include "platform/clock.h"
#include "platform/completer.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace orvanta;
using namespace std::chrono_literals;
using orvanta::testing::ManualClock;

TEST(Broadcast, DeliversLaterInOrderToListenersPresentAtPublishing) {
    Broadcast<int> stream;
    std::vector<int> first, late;
    auto a = stream.subscribe([&](int v) { first.push_back(v); });
    stream.publish(1);
    // Subscribed after 1 was published but before it is delivered, so this listener gets only 2.
    auto b = stream.subscribe([&](int v) { late.push_back(v); });
    stream.publish(2);
    EXPECT_TRUE(first.empty()) << "delivery must not happen inside publish";
    ManualClock::drain();
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(late, (std::vector<int>{2}));

    b.reset();
    // 3 was published before close() and still arrives; 4 comes after it and is dropped.
    stream.publish(3);
    stream.close();
    stream.publish(4);
    ManualClock::drain();
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(Broadcast, SkipsAListenerThatUnsubscribedBeforeDelivery) {
    Broadcast<int> stream;
    int calls = 0;
    auto sub = stream.subscribe([&](int) { ++calls; });
    stream.publish(1);
    sub.reset();
    ManualClock::drain();
    EXPECT_EQ(calls, 0);
}

TEST(ManualClock, FiresDueTimersInOrderAndHonoursCancellation) {
    ManualClock clock;
    std::vector<int> fired;
    // Registered latest first, so the order of firing must come from the due times.
    auto t1 = clock.after(300ms, [&] { fired.push_back(300); });
    auto t2 = clock.after(100ms, [&] { fired.push_back(100); });
    auto cancelled = clock.after(200ms, [&] { fired.push_back(200); });
    int ticks = 0;
    auto ticker = clock.every(100ms, [&] { ++ticks; });
    cancelled.reset();
    // At 250 ms the 100 ms timer has fired once and the ticker twice, at 100 and 200; the next 50
    // ms brings both 300 ms events.
    clock.advance(250ms);
    EXPECT_EQ(fired, (std::vector<int>{100}));
    EXPECT_EQ(ticks, 2);
    clock.advance(50ms);
    EXPECT_EQ(fired, (std::vector<int>{100, 300}));
    EXPECT_EQ(ticks, 3);
}

TEST(ClockSleep, EndsAfterTheDelayOrEarlierWhenWoken) {
    ManualClock clock;
    Completer<> wake;
    std::optional<bool> early;
    // The sleep yields true when woken early and false when the delay ran out. The lambda has a
    // name because the coroutine reads its captures through it after suspending.
    auto sleeper = [&]() -> QCoro::Task<> { early = co_await clock.sleep(10s, wake); };
    auto task = sleeper();
    clock.advance(4s);
    EXPECT_FALSE(early.has_value());
    wake.complete();
    // Lets the woken coroutine resume without moving the time on from 4 s.
    clock.advance(0ms);
    ASSERT_TRUE(early.has_value());
    EXPECT_TRUE(*early);

    Completer<> never;
    std::optional<bool> late;
    auto second = [&]() -> QCoro::Task<> { late = co_await clock.sleep(2s, never); };
    auto task2 = second();
    clock.advance(2s);
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(*late);
}

TEST(WithTimeout, PassesTheResultOrThrowsTimeout) {
    ManualClock clock;
    Completer<int> answer;
    auto waitAnswer = [&]() -> QCoro::Task<int> { co_return co_await answer; };

    std::optional<int> got;
    bool timedOut = false;
    auto run = [&](Millis limit) -> QCoro::Task<> {
        try {
            got = co_await withTimeout(clock, limit, waitAnswer());
        } catch (const TimeoutError&) {
            timedOut = true;
        }
    };
    auto slow = run(5s);
    // Reaches the limit exactly while the answer is still open, which already counts as a timeout.
    clock.advance(5s);
    EXPECT_TRUE(timedOut);
    EXPECT_FALSE(got);

    timedOut = false;
    auto fast = run(5s);
    clock.advance(1s);
    // Answered at 1 s of the 5 s limit, so the result wins.
    answer.complete(7);
    clock.advance(0ms);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(got, 7);
}

TEST(RunTask, ReturnsTheResultOfARealTimerTask) {
    SystemClock clock;
    auto task = [&]() -> QCoro::Task<int> {
        co_await clock.sleep(10ms);
        co_return 42;
    };
    EXPECT_EQ(orvanta::testing::runTask(task()), 42);
}
