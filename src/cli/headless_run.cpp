/*
 * Runs the player without a window, printing its log entries and a state report each second as
 * JSON lines. Once the application is up, `begin` starts the playback; then a missing sound
 * output, a stop signal, the deadline or the caller, through `run.finished`, completes the one
 * completer the run waits on. The handler is stopped after that, and the returned list says what
 * failed, empty meaning success.
 */
#include "cli/headless_run.h"

#include "cli/cli.h"
#include "cli/playback_progress.h"
#include "platform/stop_signals.h"

namespace orvanta::cli {

namespace {

nlohmann::ordered_json statsJson(const EngineStats& stats) {
    // An absent text becomes JSON null, so its key stays in the object.
    const auto text = [](const std::optional<QString>& value) -> nlohmann::ordered_json {
        return value ? nlohmann::ordered_json(value->toStdString()) : nullptr;
    };
    return {
        {"reserveSeconds", stats.reserveSeconds()},
        {"connected", stats.connected()},
        {"started", stats.started()},
        {"reconnects", stats.reconnects()},
        {"losslessJoins", stats.losslessJoins()},
        {"gapJoins", stats.gapJoins()},
        {"silenceSeconds", stats.silenceSeconds()},
        {"codec",
         stats.codec() ? nlohmann::ordered_json(codecName(*stats.codec()).toStdString()) : nullptr},
        {"title", text(stats.title())},
        {"stationName", text(stats.stationName())},
        {"direct", stats.direct()},
        {"historySeconds", stats.historySeconds()},
        {"behindLiveSeconds", stats.behindLiveSeconds()},
    };
}

}  // namespace

// The match is exact and case-sensitive: "Auto" throws UsageError.
AudioOutput parseAudioOutput(const QString& text) {
    if (text == "null")
        return AudioOutput::null;
    if (text == "auto")
        return AudioOutput::system;
    throw UsageError("--audio must be null or auto");
}

QCoro::Task<QStringList> runHeadless(HeadlessRun run,
                                     std::function<void(Application&, SystemPlayback&)> begin) {
    // Declared before `app`, so it is destroyed after it.
    SystemPlayback playback(std::move(run.services));
    auto player = std::make_unique<MpvAudioPlayer>(run.audio);
    // Taken before the pointer is moved away; the move leaves the player at the same address.
    const AudioPlayer& playerView = *player;
    Application app = co_await playback.start(run.dataDir, std::move(player));

    RadioHandler& handler = *app.handler;
    Completer<> finished = run.finished;
    // Nobody is there to plug in a device while a headless run waits: it ends at the line.
    const auto soundless = std::make_shared<bool>(false);
    // Connected before `begin`, so that entries logged while playback starts are printed too.
    QObject::connect(&handler, &RadioHandler::logged,
                     [soundless, finished](const LogEntry& entry) mutable {
                         printJson({{"log", entry.consoleLine().toStdString()}});
                         if (entry.event.code == LogCode::noSoundOutput) {
                             *soundless = true;
                             finished.complete();
                         }
                     });
    const auto report = playback.clock().every(std::chrono::seconds(1), [&handler] {
        printJson({{"stats", handler.stats() ? statsJson(*handler.stats()) : nullptr},
                   {"speed", handler.speed()},
                   {"playing", handler.playing()}});
    });

    const PlaybackProgress progress(playback.clock(), playerView);
    StopSignals stopSignals([finished]() mutable { finished.complete(); });
    // Declared outside the `if` so that the timer outlives it; without a duration it stays null.
    std::unique_ptr<Timer> deadline;
    if (run.duration)
        deadline =
            playback.clock().after(*run.duration, [finished]() mutable { finished.complete(); });

    begin(app, playback);
    co_await finished;
    co_await handler.stop();

    // A missing output hides "nothing was played", its consequence, while each save is checked
    // regardless: no output plus unsaved settings gives two entries.
    QStringList failures;
    if (*soundless)
        failures << "no sound output (--audio null plays without one)";
    else if (!progress.advanced())
        failures << "nothing was played";
    if (!co_await app.store->saved())
        failures << "stations.json could not be saved";
    if (!co_await app.settings->saved())
        failures << "settings.json could not be saved";
    if (!co_await app.history->saved())
        failures << "history.json could not be saved";
    co_return failures;
}

}  // namespace orvanta::cli
