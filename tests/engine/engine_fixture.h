#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/radio_engine.h"
#include "platform/connectivity_reports.h"
#include "support/diagnostic_capture.h"
#include "support/fake_dns.h"
#include "support/fake_http_client.h"
#include "support/fake_stream_server.h"
#include "support/generated_frames.h"
#include "support/manual_clock.h"

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvanta::testing {

using namespace std::chrono_literals;

// `audio`, then an ICY metadata block holding `text`.
inline QByteArray icyMetadata(const QByteArray& audio, QByteArray text) {
    text.resize((text.size() + 15) / 16 * 16, '\0');
    return audio + char(text.size() / 16) + text;
}

// `audio`, then an ICY metadata block with `title` (an empty block when there is none).
inline QByteArray icyBlock(const QByteArray& audio, const QByteArray& title) {
    return icyMetadata(audio, title.isEmpty() ? QByteArray() : "StreamTitle='" + title + "';");
}

// An engine wired to fakes only, on a manual clock. The station host "radio.test" has the
// addresses 127.0.0.2 to 127.0.0.4, all answering probes at once unless a test says otherwise;
// `picks` chooses among them (default: the first).
class EngineTest : public ::testing::Test {
public:
    static inline const QUrl stationUrl{"http://radio.test/live"};
    static inline const QHostAddress first{"127.0.0.2"}, second{"127.0.0.3"}, third{"127.0.0.4"};

    EngineTest() {
        resolver->set("radio.test", {first, second, third});
        for (const QHostAddress& address : {first, second, third})
            probe->answer(address);
    }
    ~EngineTest() override {
        engine.reset();
        ManualClock::drain();
    }

    void make(double target, QUrl url = stationUrl, double timeShift = 0) {
        EngineServices services{
            clock,
            http.factory(),
            resolver,
            probe,
            connectivity,
            [this] {
                auto made = std::make_unique<FakeStreamServer>();
                server = made.get();
                if (holdListen)
                    made->holdListen();
                return made;
            },
            [this](qsizetype count) {
                const qsizetype index = picks.empty() ? 0 : picks.front();
                if (!picks.empty())
                    picks.pop_front();
                return std::min(index, count - 1);
            },
        };
        engine =
            std::make_unique<RadioEngine>(std::move(url), target, std::move(services), timeShift);
        logSub = engine->log().subscribe([this](const LogEvent& event) {
            events.push_back(event);
            logLines.append(consoleText(event));
        });
        statsSub = engine->stats().subscribe([this](const EngineStats& s) { stats.push_back(s); });
    }

    // Starts the engine; its outcome lands in `url` or `startError`.
    void start() {
        [](EngineTest* self) -> QCoro::Task<> {
            try {
                self->url = co_await self->engine->start();
            } catch (const std::exception& error) {
                self->startError = error.what();
            }
        }(this);
        ManualClock::drain();
    }

    void stop() {
        auto stopping = engine->stop();
        clock->advance(0ms);
    }

    double frameSeconds() const { return aac ? aacFrameSeconds : mp3FrameSeconds; }
    QByteArray frames(int count, quint32 firstIndex) const {
        return aac ? aacFrames(count, firstIndex) : mp3Frames(count, firstIndex);
    }

    // `seconds` of frames at once, continuing the station's frame numbering.
    void burst(const std::shared_ptr<FakeExchange>& exchange, double seconds) {
        const int count = static_cast<int>(std::lround(seconds / frameSeconds()));
        exchange->push(frames(count, nextFrame));
        nextFrame += count;
        ManualClock::drain();
    }

    // Lets `seconds` pass on the clock while the station sends audio in real time, in 100 ms
    // pieces; the player (when `playing`) advances its position with the clock.
    void stream(const std::shared_ptr<FakeExchange>& exchange, double seconds,
                bool playing = false) {
        for (int step = 0; step < std::lround(seconds * 10); ++step) {
            liveSeconds += 0.1;
            const int due = static_cast<int>(liveSeconds / frameSeconds()) - liveFrames;
            if (due > 0 && !exchange->ended()) {
                exchange->push(frames(due, nextFrame));
                nextFrame += due;
            }
            liveFrames += due;
            if (playing)
                play(0.1);
            clock->advance(100ms);
        }
    }

    // The station streams on `exchange` long enough for the connection to count as holding,
    // then closes it: a drop.
    void holdThenDrop(const std::shared_ptr<FakeExchange>& exchange) {
        stream(exchange, 12.0);
        exchange->end();
        ManualClock::drain();
    }

    // The player's position moves on by `seconds` (reported at once, as every 250 ms would).
    void play(double seconds) {
        playerPosition += seconds;
        engine->updatePlayer(Millis(std::lround(playerPosition * 1000)));
    }

    // Once started: a player connects and plays all that is buffered.
    void playThrough() {
        clock->advance(100ms);
        auto player = server->request();
        for (int step = 0; step < 40 && engine->reserve() > 0; ++step) {
            clock->advance(100ms);
            play(0.1);
        }
        clock->advance(100ms);
    }

    // Whether the engine still acts on network changes (two reports: the first is skipped).
    bool followsTheNetwork() {
        connectivity->report({"ethernet"});
        ManualClock::drain();
        connectivity->report({"wifi"});
        ManualClock::drain();
        return !diagnostics.startingWith("[engine] Mreža promijenjena").isEmpty();
    }

    int count(const QString& line) const { return static_cast<int>(logLines.count(line)); }
    // The number in "Start s rezervom N s".
    std::optional<double> startReserve() const {
        for (const QString& line : logLines) {
            if (line.startsWith("Start s rezervom "))
                return line.section(' ', 3, 3).toDouble();
        }
        return std::nullopt;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FakeHttp http{clock};
    std::shared_ptr<FakeResolver> resolver = std::make_shared<FakeResolver>(clock);
    std::shared_ptr<FakeTcpProbe> probe = std::make_shared<FakeTcpProbe>(clock);
    std::shared_ptr<ConnectivityReports> connectivity = std::make_shared<ConnectivityReports>();
    FakeStreamServer* server = nullptr;
    bool holdListen = false;
    bool aac = false;  // the station sends AAC instead of MP3
    std::deque<qsizetype> picks;

    std::unique_ptr<RadioEngine> engine;
    Subscription logSub, statsSub;
    QStringList logLines;  // the console texts of `events`
    std::vector<LogEvent> events;
    DiagnosticCapture diagnostics;
    std::vector<EngineStats> stats;
    std::optional<QUrl> url;
    std::optional<std::string> startError;

    quint32 nextFrame = 0;
    double liveSeconds = 0;
    int liveFrames = 0;
    double playerPosition = 0;
};

}  // namespace orvanta::testing
