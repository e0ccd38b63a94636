#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/errors.h"

namespace orvanta {

// Every kind of line of the event log. The arguments a code takes are listed with it, in order.
enum class LogCode {
    // The stream engine.
    connected,              // server
    reconnected,            // attempt, server
    stationClosed,          //
    droppedAgain,           // quick drops in a row so far
    noData,                 //
    connectionError,        // the error's own text
    noAudio,                //
    lookupFailed,           // pinned server
    noOtherServer,          // pinned server
    switchedServer,         // old server, new server
    networkChanged,         // the connection kinds joined with ", "
    song,                   // title
    joinedWithGap,          //
    joinedLossless,         // repeated seconds
    joinedLosslessDamaged,  // repeated seconds, damaged frames
    startedWithReserve,     // seconds
    playerConnected,        //
    playerConnectedRange,   // range
    skippedExcess,          // seconds
    pausedPastHistory,      //
    // The HLS source and its reloading.
    hlsDirect,          //
    hlsPlaying,         //
    hlsPlayingAgain,    //
    hlsLoadFailed,      // the error's text
    hlsStalled,         //
    hlsPlayerError,     // the error's text
    hlsReloadFailed,    // the error's text
    hlsNetworkBack,     //
    hlsPausedPastLive,  //
    // The handler.
    stationStart,           // station name, reserve seconds
    cannotPlay,             // the error's text
    stopped,                //
    paused,                 //
    resumed,                //
    slowerRefill,           //
    refillDone,             //
    playerError,            // the error's text
    playerReconnectFailed,  // the error's text
    noSoundOutput,          // the error's text
    soundOutputBack,        //
    headphonesUnplugged,    //
    interruptionPause,      //
    interruptionEnd,        //
    audioTaken,             //
    sleepTimerSet,          // minutes
    sleepTimerEnds,         //
    alarmRings,             //
    alarmGivesUp,           //
    alarmFallback,          //
    alarmSnoozed,           // time "HH:mm"
    // Recording and saving songs.
    recordingFailed,  // the file, the error's text
    songSaveFailed,   // the title, the error's text
};

// One line of the event log: what happened, its arguments, and for a failure its kind. The
// console and the CLI print it in Bosnian (consoleText); the window in its language.
struct LogEvent {
    LogEvent(LogCode code, QStringList args = {}, std::optional<Failure> failure = std::nullopt)
        : code(code), args(std::move(args)), failure(failure) {}

    LogCode code;
    QStringList args;
    std::optional<Failure> failure;

    bool operator==(const LogEvent&) const = default;
};

// One line of the handler's event log: the local time ("HH:mm:ss") and the event.
struct LogEntry {
    QString time;
    LogEvent event;

    // The time, two spaces and the console text.
    QString consoleLine() const;
};

// The line as the console, the CLI and the scripts reading them know it (Bosnian).
QString consoleText(const LogEvent& event);

// `pattern` with "%1", "%2", ... replaced by `args` in one pass, so that a "%2" inside an
// argument stays as it is.
QString fillArgs(const QString& pattern, const QStringList& args);

}  // namespace orvanta
