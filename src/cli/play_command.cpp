// play [URL | --station ID] [--hls] [--reserve S] [--volume V] [--duration S]
//      [--audio null|auto] [--record FILE] [--split-songs DIR]; without URL or station it plays
//      the last station, else the first.

#include <QFile>
#include <cstdio>

#include "cli/commands.h"
#include "cli/headless_run.h"
#include "cli/recording_stream_server.h"
#include "cli/split_songs.h"
#include "platform/detach.h"

namespace orvanta::cli {

namespace {

struct PlayOptions {
    std::optional<QString> url;
    std::optional<QString> stationId;
    bool hls = false;
    std::optional<double> reserve;
    std::optional<double> volume;
    std::optional<Millis> duration;
    AudioOutput audio = AudioOutput::system;
    std::optional<QString> record;
    std::optional<QString> splitSongs;
};

double parseReserve(const QString& text) {
    const double seconds = text.toDouble();
    const auto& allowed = AppSettings::reserveTargets;
    if (std::find(allowed.begin(), allowed.end(), seconds) == allowed.end())
        throw UsageError("--reserve must be one of 0, 10, 20, 30, 60");
    return seconds;
}

PlayOptions parse(QStringList args) {
    PlayOptions options;
    options.stationId = takeOption(args, "--station");
    options.hls = takeFlag(args, "--hls");
    if (auto reserve = takeOption(args, "--reserve"))
        options.reserve = parseReserve(*reserve);
    if (auto volume = takeOption(args, "--volume"))
        options.volume = parseVolume(*volume, "--volume");
    if (auto duration = takeOption(args, "--duration"))
        options.duration = parseDuration(*duration, "--duration");
    if (auto audio = takeOption(args, "--audio"))
        options.audio = parseAudioOutput(*audio);
    options.record = takeOption(args, "--record");
    options.splitSongs = takeOption(args, "--split-songs");
    if (!args.isEmpty() && !args.first().startsWith("--"))
        options.url = args.takeFirst();
    if (!args.isEmpty())
        throw UsageError(QString("unexpected argument: %1").arg(args.first()).toStdString());
    if (options.url && options.stationId)
        throw UsageError(
            "usage: play [URL | --station ID] [--hls] [--reserve S] [--volume V] [--duration S] "
            "[--audio null|auto] [--record FILE] [--split-songs DIR]");
    if (!options.url && options.hls)
        throw UsageError("--hls goes with a URL; a station keeps its own flag");
    if (options.url)
        httpUrl(*options.url, "the URL");
    return options;
}

// The station of the command line: one of the list, or the bare URL under its own name (always
// so for a one-off run, which must not record it as the last); none when the command line names
// neither.
std::optional<Station> chooseStation(const PlayOptions& options, const StationStore& store,
                                     bool oneOff) {
    if (!options.url && !options.stationId)
        return std::nullopt;
    if (options.stationId) {
        if (auto station = store.byId(*options.stationId))
            return *station;
        throw UsageError(QString("no station with id %1").arg(*options.stationId).toStdString());
    }
    for (const auto& station : store.stations())
        if (!oneOff && station.url() == *options.url && station.hls() == options.hls)
            return station;
    return Station(QStringLiteral("cli"), *options.url, *options.url, options.hls);
}

}  // namespace

QCoro::Task<int> playCommand(Invocation invocation) {
    const PlayOptions options = parse(invocation.args);
    // A bare URL plays as a one-off beside another process that holds the data folder (the
    // window, mostly): such a run only reads the folder's files, so it needs no lock.
    std::optional<DataFolderLock> lock;
    if (options.url) {
        lock = co_await lockDataFolderIfFree(invocation.dataDir);
    } else {
        lock = co_await lockDataFolder(invocation.dataDir);
    }
    const bool oneOff = !lock;

    EngineServices services = systemEngineServices();
    Completer<> finished;
    const auto recordFailure = std::make_shared<std::optional<QString>>();
    // A recording with holes is of no use: the run ends at the first failed write.
    const auto failRecording = [recordFailure, finished](QString reason) mutable {
        if (!*recordFailure)
            *recordFailure = std::move(reason);
        finished.complete();
    };
    if (options.record) {
        auto file = std::make_shared<QFile>(*options.record);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
            throw std::runtime_error(QString("cannot open %1: %2")
                                         .arg(*options.record, file->errorString())
                                         .toStdString());
        services.newStreamServer = recordingServers(services.newStreamServer, file, failRecording);
    }
    HeadlessRun run{invocation.dataDir, std::move(services), options.audio, options.duration,
                    finished};
    QStringList failures = co_await runHeadless(
        std::move(run), [&options, oneOff, &failRecording](Application& app, SystemPlayback&) {
            const std::optional<Station> station = chooseStation(options, *app.store, oneOff);
            if (!station && app.store->stations().isEmpty())
                throw std::runtime_error("the station list is empty: name a URL");
            // For this run only: the settings file keeps the user's choice.
            if (options.reserve)
                app.settings->applyForThisRun({{"reserveTarget", *options.reserve}});
            if (options.volume)
                app.settings->applyForThisRun({{"volume", *options.volume}});
            // A one-off run beside the window writes nothing: its songs are not kept either.
            if (oneOff)
                app.history->stopFollowing();
            RadioHandler& handler = *app.handler;
            if (options.splitSongs)
                splitSongs(handler, *app.settings, *options.splitSongs, failRecording);
            detach(station ? handler.playStation(*station) : handler.play());
        });
    if (*recordFailure)
        failures << **recordFailure;
    for (const auto& failure : failures)
        std::fprintf(stderr, "orvanta-cli: %s\n", qPrintable(failure));
    co_return failures.isEmpty() ? 0 : 1;
}

}  // namespace orvanta::cli
