#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "platform/detach.h"
#include "platform/diagnostics.h"
#include "player/radio_handler.h"
#include "support/fake_audio_player.h"
#include "support/fake_audio_session.h"
#include "support/fake_connectivity.h"
#include "support/fake_method_channel.h"
#include "support/fake_radio_source.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace orvanta::testing {

// A handler over a real store and real settings in a temporary folder, with a fake player,
// fake sources, fake channels and virtual time. Stations: "a" and "b" (engine streams), "h" (HLS).
class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        _previousSink = setDiagnosticSink([this](const QString& line) { console << line; });
        QFile file(dir.filePath("stations.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"stations": [
            {"id": "a", "name": "Alpha", "url": "http://alpha.test/live",
             "logo": "https://alpha.test/logo.png"},
            {"id": "b", "name": "Beta", "url": "http://beta.test/live"},
            {"id": "h", "name": "Hls", "url": "https://hls.test/list.m3u8", "hls": true}
        ], "last": null})");
        file.close();
        store = runTask(StationStore::open(dir.path(), clock));
        settings = runTask(AppSettings::open(dir.path()));
        makeHandler();
    }

    void TearDown() override {
        handler.reset();
        ManualClock::drain();
        setDiagnosticSink(_previousSink);
    }

    void makeHandler() {
        auto fake = std::make_unique<FakeAudioPlayer>();
        player = fake.get();
        handler = std::make_unique<RadioHandler>(
            *store, *settings, std::move(fake),
            PlaybackPlatform{clock, sources, connectivity, session, media, *locksPeer});
        ManualClock::drain();
    }

    Station station(const QString& id) const { return *store->byId(id); }

    // Starts `id` and lets the start run to the point where the player plays.
    void playAndSettle(const QString& id) {
        detach(handler->playStation(station(id)));
        ManualClock::drain();
    }

    std::shared_ptr<FakeRadioSource> lastSource() const {
        return sources.created.empty() ? nullptr : sources.created.back();
    }

    // The log texts without their time stamps.
    QStringList logTexts() const {
        QStringList texts;
        for (const auto& line : handler->logLines())
            texts << line.mid(10);
        return texts;
    }

    template <typename T>
    static void detach(QCoro::Task<T> task) {
        orvanta::detach(std::move(task));
    }

    QTemporaryDir dir;
    ManualClock clock;
    FakeSourceFactory sources;
    FakeConnectivity connectivity;
    FakeAudioSession session;
    FakeMethodChannel media{QStringLiteral("radio/media")};
    FakeMethodChannel locks{QStringLiteral("radio/locks")};
    // What the handler's "radio/locks" reaches; a test may put the alarm service there.
    MethodChannel* locksPeer = &locks;
    std::unique_ptr<StationStore> store;
    std::unique_ptr<AppSettings> settings;
    FakeAudioPlayer* player = nullptr;
    std::unique_ptr<RadioHandler> handler;
    QStringList console;

private:
    DiagnosticSink _previousSink;
};

}  // namespace orvanta::testing
