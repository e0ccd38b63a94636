/*
 * Checks that a channel without a receiver keeps its name and fails a call with
 * NotImplementedError.
 */
#include <gtest/gtest.h>

#include "platform/channel_without_receiver.h"
#include "support/run_task.h"

using namespace orvanta;
using orvanta::testing::runTask;

TEST(ChannelWithoutReceiver, EveryCallFailsAsNotImplemented) {
    for (const char* name : {"radio/locks", "radio/media"}) {
        ChannelWithoutReceiver channel(name);
        EXPECT_EQ(channel.name(), name);
        try {
            // The error surfaces when the task is run, so invoking and running both belong inside
            // the try block.
            runTask(channel.invoke("snooze", QVariantMap{{"minutes", 5}}));
            FAIL() << name << ": a call without receiver must fail";
        } catch (const NotImplementedError& error) {
            EXPECT_EQ(error.code, "notImplemented");
        }
    }
}
