/*
 * Turns log events into lines of console text. The event's code selects a pattern with numbered
 * places, and the event's arguments are put into those places by position. The order of the
 * arguments is therefore a contract between the code that creates an event and the pattern here.
 */
#include "engine/log_event.h"

namespace orvanta {

namespace {

// There is no default label, so a compiler that checks enum switches can point out a code without
// a pattern. A value that matches no case gets an empty pattern, which leaves just the time and
// two spaces on the console line.
QString consolePattern(LogCode code) {
    switch (code) {
        case LogCode::connected:
            return QStringLiteral("Spojeno na stanicu (server %1)");
        // The attempt comes first and the server second, while `connected` has the server as its
        // first argument.
        case LogCode::reconnected:
            return QStringLiteral("Ponovo spojeno (pokušaj %1, server %2)");
        case LogCode::stationClosed:
            return QStringLiteral("Stanica je zatvorila vezu");
        case LogCode::droppedAgain:
            return QStringLiteral("Spojeno i ponovo prekinuto, %1 puta");
        // The 5 s is fixed text, like the 20 s and 30 s of the HLS patterns below: changing a time
        // limit elsewhere does not change what is printed here.
        case LogCode::noData:
            return QStringLiteral("Nema podataka 5 s, ponovno spajanje");
        case LogCode::connectionError:
            return QStringLiteral("Greška veze: %1");
        case LogCode::noAudio:
            return QStringLiteral("Stanica ne šalje MP3 ni AAC");
        case LogCode::lookupFailed:
            return QStringLiteral("Internet ne radi, ostajem na serveru %1");
        case LogCode::noOtherServer:
            return QStringLiteral(
                "Ni drugi serveri ne odgovaraju: internet ne radi, ostajem na serveru %1");
        // The first argument is the server that does not answer, the second the one that works;
        // swapped, the line would still read well but say the opposite.
        case LogCode::switchedServer:
            return QStringLiteral("Server %1 ne odgovara, a %2 radi: prelazim");
        case LogCode::networkChanged:
            return QStringLiteral("Mreža promijenjena: %1");
        case LogCode::song:
            return QStringLiteral("Pjesma: %1");
        case LogCode::joinedWithGap:
            return QStringLiteral("Spojeno s prekidom: dio programa preskočen");
        case LogCode::joinedLossless:
            return QStringLiteral("Spojeno bez gubitka (ponovljeno %1 s izbačeno)");
        // The first argument is the same repeated time in seconds as in `joinedLossless`; the
        // count of damaged frames follows it.
        case LogCode::joinedLosslessDamaged:
            return QStringLiteral(
                "Spojeno bez gubitka (ponovljeno %1 s izbačeno, %2 oštećenih okvira)");
        case LogCode::startedWithReserve:
            return QStringLiteral("Start s rezervom %1 s");
        case LogCode::playerConnected:
            return QStringLiteral("Plejer se spojio");
        case LogCode::playerConnectedRange:
            // The detail in parentheses has a code of its own, so the plain line above never shows
            // empty parentheses.
            return QStringLiteral("Plejer se spojio (%1)");
        case LogCode::skippedExcess:
            return QStringLiteral("Preskočeno %1 s da kašnjenje ostane kao prije");
        case LogCode::hlsDirect:
            return QStringLiteral("HLS: plejer učitava stanicu direktno");
        case LogCode::hlsPlaying:
            return QStringLiteral("HLS: svira");
        case LogCode::hlsPlayingAgain:
            return QStringLiteral("HLS: ponovo svira");
        case LogCode::hlsLoadFailed:
            return QStringLiteral("HLS: ne mogu učitati (%1)");
        case LogCode::hlsStalled:
            return QStringLiteral("HLS: nema podataka 20 s, učitavam ponovo");
        case LogCode::hlsPlayerError:
            return QStringLiteral("HLS: greška plejera (%1), učitavam ponovo");
        case LogCode::hlsReloadFailed:
            return QStringLiteral("HLS: ponovno učitavanje nije uspjelo (%1)");
        case LogCode::hlsNetworkBack:
            return QStringLiteral("HLS: mreža je tu, učitavam odmah");
        case LogCode::hlsPausedPastLive:
            return QStringLiteral("HLS: pauza duža od 30 s, nastavljam uživo");
        case LogCode::pausedPastHistory:
            return QStringLiteral(
                "Pauza duža od vremenskog pomaka: najstariji zvuk odbačen, nastavak od "
                "najstarijeg sačuvanog");
        case LogCode::stationStart:
            return QStringLiteral("--- %1, rezerva %2 s");
        case LogCode::cannotPlay:
            return QStringLiteral("Ne mogu pustiti: %1");
        case LogCode::stopped:
            return QStringLiteral("Zaustavljeno");
        case LogCode::paused:
            return QStringLiteral("Pauza");
        case LogCode::resumed:
            return QStringLiteral("Nastavak");
        case LogCode::slowerRefill:
            // The percent sign needs no escape: a space follows it, and fillArgs treats "%" as a
            // place only when a digit comes next.
            return QStringLiteral("Sporije 2% dok se rezerva puni");
        case LogCode::refillDone:
            return QStringLiteral("Rezerva puna, normalna brzina");
        case LogCode::playerError:
            return QStringLiteral("Greška plejera: %1, spajam ponovo");
        case LogCode::playerReconnectFailed:
            return QStringLiteral("Plejer se ne može ponovo spojiti: %1");
        case LogCode::noSoundOutput:
            return QStringLiteral("Nema zvučnog izlaza: %1");
        case LogCode::soundOutputBack:
            return QStringLiteral("Zvučni izlaz ponovo radi");
        case LogCode::headphonesUnplugged:
            return QStringLiteral("Slušalice odspojene: zaustavljam");
        case LogCode::interruptionPause:
            return QStringLiteral("Prekid (poziv ili druga aplikacija): pauza");
        case LogCode::interruptionEnd:
            return QStringLiteral("Prekid gotov: nastavljam");
        case LogCode::audioTaken:
            return QStringLiteral("Druga aplikacija je preuzela zvuk: zaustavljam");
        case LogCode::sleepTimerSet:
            return QStringLiteral("Tajmer za spavanje: %1 min");
        case LogCode::sleepTimerEnds:
            return QStringLiteral("Tajmer za spavanje: gasim");
        case LogCode::alarmRings:
            return QStringLiteral("Alarm zvoni");
        case LogCode::alarmGivesUp:
            return QStringLiteral("Alarm: 30 min bez odgovora, gasim");
        case LogCode::alarmFallback:
            return QStringLiteral("Alarm: stanica ne odgovara, zvoni rezervni zvuk");
        case LogCode::alarmSnoozed:
            return QStringLiteral("Alarm odgođen do %1");
        // What cannot be written comes first, then the reason; `songSaveFailed` keeps the same
        // order with the song's title.
        case LogCode::recordingFailed:
            return QStringLiteral("Snimanje prekinuto, %1 se ne može pisati: %2");
        case LogCode::songSaveFailed:
            return QStringLiteral("Pjesma %1 nije sačuvana: %2");
    }
    return {};
}

}  // namespace

// Fills the pattern in a single pass, so inserted text is not searched for places again. With
// "Server %1 ne odgovara, a %2 radi: prelazim" and the arguments "x%2" and "y", the result has
// "x%2" unchanged and "y" in the second place; chained QString::arg calls would replace the "%2"
// inside the first argument as well.
QString fillArgs(const QString& pattern, const QStringList& args) {
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            // One digit is read, so places run from %1 to %9 and "%10" means the first argument
            // followed by "0".
            const int index = pattern[i + 1].digitValue() - 1;
            // "%0" gives index -1 and a place beyond the list has no argument; both stay in the
            // text as written, so a missing argument shows up in the log and reads nothing out of
            // bounds.
            if (index >= 0 && index < args.size()) {
                text += args[index];
                // Steps onto the digit; the loop's own increment then moves past it.
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

QString consoleText(const LogEvent& event) {
    return fillArgs(consolePattern(event.code), event.args);
}

// The time is put in front after the places are filled, so it never passes through fillArgs. The
// text is built anew on each call.
QString LogEntry::consoleLine() const {
    return time + QStringLiteral("  ") + consoleText(event);
}

}  // namespace orvanta
