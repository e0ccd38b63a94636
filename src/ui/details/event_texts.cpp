/*
 * Turns a logged event or a network failure into words in the current language. shownText picks
 * the English pattern for the event's code, has it translated, and fills its place markers with
 * the event's own arguments or, for codes that report an error, with a description of that error.
 * failureText gives the words for a failure and also serves the player's status line, so its
 * results are fragments that fit inside a sentence. Nothing is kept between calls: each one looks
 * its text up again, so asking again after a change of language gives the new wording.
 */
#include "ui/details/event_texts.h"

#include <QCoreApplication>

namespace orvanta {

namespace {

// An error the player reported is its own text; a network failure is told by its kind.
QString errorShown(const LogEvent& event) {
    // A kind other than broken wins over the event's arguments: with timedOut the result is "no
    // answer" even if the arguments hold a text. For broken, the more telling first argument is
    // used instead of "connection broken".
    if (event.failure && event.failure->kind != FailureKind::broken)
        return failureText(*event.failure);
    // value(0) gives an empty string when the list is empty, where at(0) would need an element to
    // exist.
    return event.args.value(0);
}

// The English source of the event's text.
const char* pattern(LogCode code) {
    // QT_TRANSLATE_NOOP marks a literal for the translation tools and yields it unchanged; the
    // lookup happens in translated. The English literal is also the lookup key, so rewording one
    // here loses its translation until the translation files follow. With no default label, a
    // compiler can warn when a new code has no text.
    switch (code) {
        case LogCode::connected:
            return QT_TRANSLATE_NOOP("Events", "Connected to the station (server %1)");
        case LogCode::reconnected:
            // The numbers tie the markers to the arguments by position: the attempt comes first,
            // the server second. A translation may move the markers within the sentence but must
            // keep their numbers.
            return QT_TRANSLATE_NOOP("Events", "Reconnected (attempt %1, server %2)");
        case LogCode::stationClosed:
            return QT_TRANSLATE_NOOP("Events", "The station closed the connection");
        case LogCode::droppedAgain:
            return QT_TRANSLATE_NOOP("Events", "Connected and dropped again, %1 times");
        case LogCode::noData:
            // The 5 s is part of the literal, not an argument, like the 20 s, 30 s and 30 min in
            // the texts below. A different limit has to be changed here and in the translations by
            // hand.
            return QT_TRANSLATE_NOOP("Events", "No data for 5 s, reconnecting");
        case LogCode::connectionError:
            return QT_TRANSLATE_NOOP("Events", "Connection error: %1");
        case LogCode::noAudio:
            return QT_TRANSLATE_NOOP("Events", "The station sends neither MP3 nor AAC");
        case LogCode::lookupFailed:
            return QT_TRANSLATE_NOOP("Events", "The internet is down, staying on server %1");
        case LogCode::noOtherServer:
            // The two adjacent literals join into one at compile time, so the lookup key is the
            // whole sentence, including the space that ends the first piece.
            return QT_TRANSLATE_NOOP(
                "Events",
                "The other servers do not answer either: the internet is down, staying on "
                "server %1");
        case LogCode::switchedServer:
            // The silent server comes first and the answering one second; arguments given the
            // other way round would tell the opposite story.
            return QT_TRANSLATE_NOOP("Events", "Server %1 does not answer and %2 does: switching");
        case LogCode::networkChanged:
            return QT_TRANSLATE_NOOP("Events", "Network changed: %1");
        case LogCode::song:
            return QT_TRANSLATE_NOOP("Events", "Song: %1");
        case LogCode::joinedWithGap:
            return QT_TRANSLATE_NOOP("Events", "Joined with a gap: part of the programme skipped");
        case LogCode::joinedLossless:
            return QT_TRANSLATE_NOOP("Events", "Joined without loss (%1 s repeated, dropped)");
        case LogCode::joinedLosslessDamaged:
            // A sentence of its own rather than a piece added to the previous text, so it can be
            // translated whole. It needs two arguments where joinedLossless needs one.
            return QT_TRANSLATE_NOOP(
                "Events", "Joined without loss (%1 s repeated, dropped; %2 damaged frames)");
        case LogCode::startedWithReserve:
            return QT_TRANSLATE_NOOP("Events", "Started with a reserve of %1 s");
        case LogCode::playerConnected:
            return QT_TRANSLATE_NOOP("Events", "The player connected");
        case LogCode::playerConnectedRange:
            return QT_TRANSLATE_NOOP("Events", "The player connected (%1)");
        case LogCode::skippedExcess:
            return QT_TRANSLATE_NOOP("Events", "Skipped %1 s so that the delay stays as before");
        case LogCode::hlsDirect:
            return QT_TRANSLATE_NOOP("Events", "HLS: the player loads the station directly");
        case LogCode::hlsPlaying:
            return QT_TRANSLATE_NOOP("Events", "HLS: playing");
        case LogCode::hlsPlayingAgain:
            return QT_TRANSLATE_NOOP("Events", "HLS: playing again");
        case LogCode::hlsLoadFailed:
            return QT_TRANSLATE_NOOP("Events", "HLS: cannot load (%1)");
        case LogCode::hlsStalled:
            return QT_TRANSLATE_NOOP("Events", "HLS: no data for 20 s, reloading");
        case LogCode::hlsPlayerError:
            return QT_TRANSLATE_NOOP("Events", "HLS: player error (%1), reloading");
        case LogCode::hlsReloadFailed:
            return QT_TRANSLATE_NOOP("Events", "HLS: reloading failed (%1)");
        case LogCode::hlsNetworkBack:
            return QT_TRANSLATE_NOOP("Events", "HLS: the network is back, loading now");
        case LogCode::hlsPausedPastLive:
            return QT_TRANSLATE_NOOP("Events", "HLS: paused over 30 s, going on at live");
        case LogCode::pausedPastHistory:
            return QT_TRANSLATE_NOOP("Events",
                                     "Paused longer than the time-shift: the oldest audio is "
                                     "gone, going on from the oldest kept");
        case LogCode::stationStart:
            return QT_TRANSLATE_NOOP("Events", "--- %1, reserve %2 s");
        case LogCode::cannotPlay:
            return QT_TRANSLATE_NOOP("Events", "Cannot play: %1");
        case LogCode::stopped:
            return QT_TRANSLATE_NOOP("Events", "Stopped");
        case LogCode::paused:
            return QT_TRANSLATE_NOOP("Events", "Paused");
        case LogCode::resumed:
            return QT_TRANSLATE_NOOP("Events", "Playing on");
        case LogCode::slowerRefill:
            return QT_TRANSLATE_NOOP("Events", "2% slower while the reserve fills");
        case LogCode::refillDone:
            return QT_TRANSLATE_NOOP("Events", "Reserve full, normal speed");
        case LogCode::playerError:
            return QT_TRANSLATE_NOOP("Events", "Player error: %1, reconnecting");
        case LogCode::playerReconnectFailed:
            return QT_TRANSLATE_NOOP("Events", "The player cannot reconnect: %1");
        case LogCode::noSoundOutput:
            return QT_TRANSLATE_NOOP(
                "Events", "No sound output (no sound server or sound card), trying again");
        case LogCode::soundOutputBack:
            return QT_TRANSLATE_NOOP("Events", "The sound output works again");
        case LogCode::headphonesUnplugged:
            return QT_TRANSLATE_NOOP("Events", "Headphones unplugged: stopping");
        case LogCode::interruptionPause:
            return QT_TRANSLATE_NOOP("Events", "Interruption (a call or another app): pausing");
        case LogCode::interruptionEnd:
            return QT_TRANSLATE_NOOP("Events", "Interruption over: resuming");
        case LogCode::audioTaken:
            return QT_TRANSLATE_NOOP("Events", "Another app took over the sound: stopping");
        case LogCode::sleepTimerSet:
            return QT_TRANSLATE_NOOP("Events", "Sleep timer: %1 min");
        case LogCode::sleepTimerEnds:
            return QT_TRANSLATE_NOOP("Events", "Sleep timer: stopping");
        case LogCode::alarmRings:
            return QT_TRANSLATE_NOOP("Events", "The alarm rings");
        case LogCode::alarmGivesUp:
            return QT_TRANSLATE_NOOP("Events", "Alarm: no answer for 30 min, stopping");
        case LogCode::alarmFallback:
            return QT_TRANSLATE_NOOP("Events",
                                     "Alarm: the station does not answer, the fallback tone rings");
        case LogCode::alarmSnoozed:
            return QT_TRANSLATE_NOOP("Events", "Alarm snoozed until %1");
        case LogCode::recordingFailed:
            // This code and songSaveFailed take the default branch of shownText, so the reason in
            // %2 is whatever text the event carries, not words chosen by failureText.
            return QT_TRANSLATE_NOOP("Events", "Recording stopped, %1 cannot be written: %2");
        case LogCode::songSaveFailed:
            return QT_TRANSLATE_NOOP("Events", "Song %1 not saved: %2");
    }
    // Reached only when the code matches none of the labels; translate still needs a valid C
    // string then.
    return "";
}

// The context here must be the same "Events" that the literals are marked with, or the lookup
// finds no translation and returns the English source. The result still holds its place markers.
QString translated(LogCode code) {
    return QCoreApplication::translate("Events", pattern(code));
}

}  // namespace

QString shownText(const LogEvent& event) {
    // Decides where the markers' values come from. A new code whose %1 is an error must join one
    // of the groups below; left to the default, it would show its arguments and ignore its
    // failure.
    switch (event.code) {
        case LogCode::connectionError:
            // Only the failure counts here, and the event's arguments are not read. Without a
            // failure, value_or supplies a default-built one, since an empty optional must not be
            // dereferenced. A refused connection gives "Connection error: refused".
            return fillArgs(translated(event.code),
                            {failureText(event.failure.value_or(Failure{}))});
        case LogCode::hlsLoadFailed:
        case LogCode::hlsPlayerError:
        case LogCode::hlsReloadFailed:
        case LogCode::cannotPlay:
        case LogCode::playerError:
        case LogCode::playerReconnectFailed:
            // The pattern gets exactly one value, from the failure or from the first argument. For
            // example, hlsLoadFailed with nameNotFound gives "HLS: cannot load (unknown server)",
            // while with kind broken and the argument "x" it gives "HLS: cannot load (x)".
            return fillArgs(translated(event.code), {errorShown(event)});
        default:
            return fillArgs(translated(event.code), event.args);
    }
}

QString failureText(const Failure& failure) {
    // Each text is passed to translate directly, so the translation tools find it without a
    // separate mark. As in pattern, there is no default label, so a compiler can point out a new
    // kind that lacks words.
    switch (failure.kind) {
        case FailureKind::noInternet:
            return QCoreApplication::translate("Events", "no internet");
        case FailureKind::nameNotFound:
            return QCoreApplication::translate("Events", "unknown server");
        case FailureKind::refused:
            return QCoreApplication::translate("Events", "refused");
        case FailureKind::timedOut:
            return QCoreApplication::translate("Events", "no answer");
        case FailureKind::tls:
            return QCoreApplication::translate("Events", "TLS error");
        case FailureKind::httpStatus:
            // The one kind that carries a number: a status of 404 gives "HTTP error 404". The
            // marker is filled after translating, so one translation serves every status.
            return QCoreApplication::translate("Events", "HTTP error %1").arg(failure.httpStatus);
        case FailureKind::notAudio:
            return QCoreApplication::translate("Events", "not MP3 or AAC");
        case FailureKind::broken:
            return QCoreApplication::translate("Events", "connection broken");
    }
    // Reached only for a value outside the listed kinds; the caller's sentence then gets an empty
    // string in this place.
    return {};
}

}  // namespace orvanta
