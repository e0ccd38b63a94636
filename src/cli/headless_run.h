#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "engine/engine_services.h"
#include "platform/completer.h"
#include "player/mpv_audio_player.h"
#include "player/system_playback.h"

namespace orvanta::cli {

// What play and alarm ring share: the application on the real platform (its alarm service
// included), each new log line as {"log"} and once a second a {"stats"} report on standard
// output, the end after `duration`, at SIGINT/SIGTERM or when `finished` is completed, then a
// clean stop and the checks of the run.
struct HeadlessRun {
    QString dataDir;
    EngineServices services;
    AudioOutput audio = AudioOutput::system;
    std::optional<Millis> duration;
    Completer<> finished;
};

// "--audio null|auto"; UsageError for anything else.
AudioOutput parseAudioOutput(const QString& text);

// Runs `run`, with `begin` starting what is to be heard once the application is up; the player
// finding no sound output ends it. Yields why the run failed, in order: no sound output or
// nothing was played, a file of the data folder could not be saved.
QCoro::Task<QStringList> runHeadless(HeadlessRun run,
                                     std::function<void(Application&, SystemPlayback&)> begin);

}  // namespace orvanta::cli
