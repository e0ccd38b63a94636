/*
 * Hands out the station URL and turns what it is told about the player into log lines and a
 * statistics record every 500 ms. playerState and beginReloadPass only update the shared fields;
 * _publish reads them on the timer's next tick.
 */
#include "player/direct_stream.h"

#include "platform/diagnostics.h"

namespace orvanta {

DirectStream::DirectStream(Clock& clock, QUrl url) : _clock(clock), _url(std::move(url)) {}

QCoro::Task<QUrl> DirectStream::start() {
    _publishTimer = _clock.every(Millis(500), [this] { _publish(); });
    say({LogCode::hlsDirect});
    // A copy: QCoro's return_value moves from any non-const lvalue it is given.
    co_return QUrl(_url);
}

QCoro::Task<> DirectStream::stop() {
    _publishTimer.reset();
    _stats.close();
    _log.close();
    co_return;
}

void DirectStream::say(const LogEvent& event) {
    writeDiagnostic(QStringLiteral("[engine] ") + consoleText(event));
    _log.publish(event);
}

void DirectStream::playerState(bool readyAndPlaying) {
    // Only the change to playing is logged, so repeated reports of the same state add no lines.
    if (readyAndPlaying && !_playing) {
        say({_playedOnce ? LogCode::hlsPlayingAgain : LogCode::hlsPlaying});
        _playedOnce = true;
    }
    _playing = readyAndPlaying;
}

void DirectStream::beginReloadPass() {
    // Cleared so that the next report of playing counts as a change and is logged again.
    _playing = false;
    ++_reloads;
}

void DirectStream::_publish() {
    if (_stats.closed())
        return;
    EngineStats::Fields fields;
    fields.connected = _playing;
    fields.started = _playedOnce;
    fields.reconnects = _reloads;
    fields.direct = true;
    _stats.publish(EngineStats(fields));
}

}  // namespace orvanta
