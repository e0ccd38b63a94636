#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "engine/radio_engine.h"
#include "platform/curl_http_client.h"
#include "support/diagnostic_capture.h"
#include "support/run_task.h"
#include "support/wait_until.h"

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvanta::testing {

using namespace std::chrono_literals;

// A RadioEngine as production wires it (curl, the system resolver, real sockets, the loopback
// server, the system clock), and a player that reads its loopback stream over HTTP.
class LiveEngineTest : public ::testing::Test {
public:
    ~LiveEngineTest() override {
        positionReports.reset();
        if (engine)
            runTask(engine->stop());
    }

    void make(const QUrl& station, double target, double timeShiftSeconds = 0) {
        engine = std::make_unique<RadioEngine>(station, target, systemEngineServices(),
                                               timeShiftSeconds);
        logSub = engine->log().subscribe([this](const LogEvent& event) {
            events.push_back(event);
            logLines.append(consoleText(event));
        });
        statsSub = engine->stats().subscribe([this](const EngineStats& s) { stats = s; });
    }

    QUrl start() {
        startedAfter.start();
        const QUrl url = runTask(engine->start(), 15s);
        startSeconds = startedAfter.elapsed() / 1000.0;
        return url;
    }

    bool waitForLine(const QString& prefix, std::chrono::milliseconds limit = 10s) {
        return waitUntil([&] { return !logLines.filter(prefix).isEmpty(); }, limit);
    }
    QString lineStartingWith(const QString& prefix) const {
        for (const QString& line : logLines)
            if (line.startsWith(prefix))
                return line;
        return {};
    }

    // The player: opens the loopback stream. Its position stays at 0 unless it plays in real
    // time, reporting the time since it opened every 100 ms.
    void openPlayer(const QUrl& url, bool playInRealTime = false) {
        player = runTask(playerClient.get(HttpRequest{url}), 5s);
        if (!playInRealTime)
            return;
        playing.start();
        positionReports = std::make_unique<QTimer>();
        QObject::connect(positionReports.get(), &QTimer::timeout, [this] {
            engine->updatePlayer(std::chrono::milliseconds(playing.elapsed()));
        });
        positionReports->start(100);
    }
    // Reads from the loopback stream until `bytes` have arrived in all.
    void readPlayer(qsizetype bytes, std::chrono::milliseconds limit = 10s) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (heard.size() < bytes && elapsed.elapsed() < limit.count()) {
            const auto chunk = runTask(player->read(), limit);
            if (!chunk)
                break;
            heard += *chunk;
        }
    }

    // What the player heard, up to the end of its last whole frame.
    QByteArray heardFrames() const {
        qsizetype whole = 0;
        FrameSplitter splitter([&whole](AudioFrame frame) { whole += frame.size(); });
        splitter.add(heard);
        return heard.left(whole);
    }

    DiagnosticCapture console;
    std::unique_ptr<RadioEngine> engine;
    Subscription logSub, statsSub;
    QStringList logLines;  // the console texts of `events`
    std::vector<LogEvent> events;
    EngineStats stats;
    QElapsedTimer startedAfter;
    double startSeconds = 0;

    QElapsedTimer playing;
    std::unique_ptr<QTimer> positionReports;
    CurlHttpClient playerClient;
    std::unique_ptr<HttpResponse> player;
    QByteArray heard;
};

}  // namespace orvanta::testing
