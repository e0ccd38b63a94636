/*
 * Starts the whole application on a temporary data folder with fake platform parts and checks that
 * the saved stations and settings are in force, with nothing playing yet.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "player/startup.h"
#include "support/fake_audio_player.h"
#include "support/fake_audio_session.h"
#include "support/fake_connectivity.h"
#include "support/fake_method_channel.h"
#include "support/fake_radio_source.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

namespace orvanta::testing {
namespace {

TEST(StartupTest, OpensStoreAndSettingsAndSelectsTheLastStation) {
    QTemporaryDir dir;
    QFile stations(dir.filePath("stations.json"));
    ASSERT_TRUE(stations.open(QIODevice::WriteOnly));
    stations.write(R"({"stations": [{"id": "x", "name": "X", "url": "http://x.test/"},
                                     {"id": "y", "name": "Y", "url": "http://y.test/"}],
                       "last": "y"})");
    // The file has to be closed before startApplication reads it, since QFile buffers writes and
    // the JSON could still be incomplete on disk.
    stations.close();
    QFile settings(dir.filePath("settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"reserveTarget": 10})");
    settings.close();

    ManualClock clock;
    FakeSourceFactory sources;
    FakeConnectivity connectivity;
    FakeAudioSession session;
    FakeMethodChannel media("radio/media"), locks("radio/locks");
    auto app = runTask(
        startApplication(dir.path(), std::make_unique<FakeAudioPlayer>(),
                         PlaybackPlatform{clock, sources, connectivity, session, media, locks}));

    EXPECT_EQ(session.configured, 1);
    EXPECT_EQ(app.store->stations().size(), 2);
    EXPECT_EQ(app.settings->reserveTarget(), 10.0);
    // Presence is asserted first because the next line dereferences the station. The expected y is
    // second in the list, so falling back to the first entry would fail here.
    ASSERT_TRUE(app.handler->station());
    EXPECT_EQ(app.handler->station()->id(), "y");
    EXPECT_FALSE(app.handler->playing());
}

}  // namespace
}  // namespace orvanta::testing
