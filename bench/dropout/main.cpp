// Cuts a real Icecast station away from `orvanta-cli play` for a few seconds and counts the
// frames the listener lost and heard twice. The program reaches the station through a proxy
// that, at the cut, drops its connection and refuses new ones for the refusal's length; what a
// reconnection gets back is Icecast's default burst (64 KiB, 4.1 s at 128 kbit/s).
//
// Usage: dropout_bench [--cli PATH] [--runs N] [SECONDS...]
//        (default: this build's orvanta-cli, 3 runs of each of 2, 5 and 10 s)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "cli_play.h"
#include "refusing_proxy.h"
#include "support/frame_continuity.h"
#include "support/icecast_server.h"
#include "support/wait_until.h"

namespace orvanta::bench {
namespace {

using namespace std::chrono_literals;
using testing::CliPlay;
using testing::IcecastServer;

constexpr auto playBeforeCut = 6s;  // after the player has started
constexpr auto playAfterReturn = 14s;

// The most frames a refusal may cost; none for what the burst covers.
const std::map<int, int> lostGoals{{2, 0}, {5, 70}, {10, 270}};

struct Outcome {
    int lost = 0;
    int repeated = 0;
    double silenceSeconds = 0;    // inserted by the engine while the player had nothing
    double reconnectSeconds = 0;  // from the server's return to the engine's new connection
    QString otherProblem;         // a fault that is no step over or back in the source
};

Outcome playThroughACut(const IcecastServer& icecast, std::chrono::seconds refusal,
                        const QString& cli) {
    RefusingProxy proxy(icecast.url().port());
    QUrl url = icecast.url();
    url.setPort(proxy.port());
    QTemporaryDir dir;
    const QString recording = dir.filePath("heard.mp3");
    const auto duration = 2s + playBeforeCut + refusal + playAfterReturn;
    CliPlay play({url.toString(), "--audio", "null", "--record", recording, "--duration",
                  QString::number(duration.count())},
                 {}, {"play"}, cli);
    if (!play.waitForLog("Plejer se spojio", 15000))
        throw std::runtime_error("the player did not start: " + play.errors().toStdString());
    testing::waitUntil([] { return false; }, playBeforeCut);
    proxy.refuseFor(refusal);
    QElapsedTimer sinceCut;
    sinceCut.start();
    if (!play.waitForLog("Ponovo spojeno", int((refusal + 30s) / 1ms)))
        throw std::runtime_error("the engine did not connect again");
    const double reconnectSeconds = sinceCut.elapsed() / 1000.0 - refusal.count();
    if (!play.waitForExit(int((duration + 15s) / 1ms)))
        throw std::runtime_error("orvanta-cli play did not end");

    QFile file(recording);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no recording");
    const testing::ContinuityReport report = testing::checkContinuity(
        file.readAll(), icecast.source().bytes, {.sourceLoops = true, .silenceAllowed = true});
    Outcome outcome{report.lostFrames, report.repeatedFrames, 0, reconnectSeconds};
    for (const testing::SilenceRun& run : report.silences)
        outcome.silenceSeconds += run.seconds;
    if (!report.continuous() && outcome.lost == 0 && outcome.repeated == 0)
        outcome.otherProblem = report.problem;
    return outcome;
}

struct Options {
    QString cli = ORVANTA_CLI_PATH;
    int runs = 3;
    std::vector<int> refusals;
};

Options parse(const QStringList& arguments) {
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--cli" && i + 1 < arguments.size())
            options.cli = arguments[++i];
        else if (arguments[i] == "--runs" && i + 1 < arguments.size())
            options.runs = arguments[++i].toInt();
        else if (const int seconds = arguments[i].toInt(); seconds > 0)
            options.refusals.push_back(seconds);
        else
            throw std::invalid_argument(
                "usage: dropout_bench [--cli PATH] [--runs N] [SECONDS...]");
    }
    if (options.refusals.empty())
        options.refusals = {2, 5, 10};
    if (options.runs < 1)
        throw std::invalid_argument("--runs takes a number of at least 1");
    return options;
}

int run(const Options& options) {
    const QString unavailable = IcecastServer::unavailableReason();
    if (!unavailable.isEmpty())
        throw std::runtime_error(unavailable.toStdString());
    IcecastServer icecast({.burstBytes = std::nullopt, .queueBytes = std::nullopt});
    icecast.start();
    std::printf("%s, Icecast's default burst\n\n", qPrintable(options.cli));
    std::printf(
        "| refusal | lost frames | repeated frames | silence s | connected s after the return "
        "| goal |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const int seconds : options.refusals) {
        int mostLost = 0;
        int mostRepeated = 0;
        QStringList lost, repeated, silence, reconnect;
        for (int i = 0; i < options.runs; ++i) {
            const Outcome outcome =
                playThroughACut(icecast, std::chrono::seconds(seconds), options.cli);
            if (!outcome.otherProblem.isEmpty())
                std::fprintf(stderr, "%d s: %s\n", seconds, qPrintable(outcome.otherProblem));
            mostLost = std::max(mostLost, outcome.lost);
            mostRepeated = std::max(mostRepeated, outcome.repeated);
            lost << QString::number(outcome.lost);
            repeated << QString::number(outcome.repeated);
            silence << QString::number(outcome.silenceSeconds, 'f', 2);
            reconnect << QString::number(outcome.reconnectSeconds, 'f', 2);
        }
        QString goal = "-";
        if (const auto at = lostGoals.find(seconds); at != lostGoals.end()) {
            const bool met = mostLost <= at->second && mostRepeated == 0;
            goal = QString("at most %1 lost, none repeated: %2")
                       .arg(at->second)
                       .arg(met ? "met" : "missed");
        }
        std::printf("| %d s | %s | %s | %s | %s | %s |\n", seconds, qPrintable(lost.join(", ")),
                    qPrintable(repeated.join(", ")), qPrintable(silence.join(", ")),
                    qPrintable(reconnect.join(", ")), qPrintable(goal));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace
}  // namespace orvanta::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return orvanta::bench::run(orvanta::bench::parse(app.arguments()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dropout_bench: %s\n", error.what());
        return 2;
    }
}
