// What the media controls show, their buttons, and the audio session's focus events.

#include <QVariantMap>

#include "platform/detach.h"
#include "player/radio_handler.h"

namespace orvanta {

void RadioHandler::_publishNowPlaying(NowPlayingItem item) {
    _nowPlaying = std::move(item);
    emit nowPlayingChanged();
}

// Sends the complete state on each call, so the controls never have to merge partial updates.
// Until a first item has been published there is no title to show, and a change of playing or
// paused sends nothing.
void RadioHandler::_updateMediaControls() {
    if (!_nowPlaying)
        return;
    const QVariantMap update{
        {QStringLiteral("title"), _nowPlaying->title()},
        {QStringLiteral("artist"), _nowPlaying->artistOrEmpty()},
        {QStringLiteral("art"), _nowPlaying->artUriOrEmpty().toString()},
        {QStringLiteral("playing"), _playing},
        {QStringLiteral("paused"), _paused},
        {QStringLiteral("canPause"), _canPause},
    };
    detach(_platform.media.invoke(QStringLiteral("update"), update));
}

// Start, stop and skip are awaited, so the reply to the platform comes only once they have
// completed, while pause acts at once. Another method or an unknown button gets the same empty
// reply and changes nothing.
QCoro::Task<QVariant> RadioHandler::_onMediaCall(QString method, QVariant argument) {
    if (method != QStringLiteral("button"))
        co_return QVariant();
    const QString button = argument.toString();
    if (button == QStringLiteral("play"))
        co_await play();
    else if (button == QStringLiteral("pause"))
        pause();
    else if (button == QStringLiteral("stop"))
        co_await stop();
    else if (button == QStringLiteral("next"))
        co_await skipToNext();
    else if (button == QStringLiteral("previous"))
        co_await skipToPrevious();
    co_return QVariant();
}

void RadioHandler::_listenToAudioSession() {
    auto& session = _platform.audioSession;
    _subscriptions.push_back(session.becomingNoisy().subscribe([this](const std::monostate&) {
        // During a start `_source` can still be empty, so `_starting` is checked too: unplugging
        // then also stops the pending start.
        if (!_source && !_starting)
            return;
        _addLog({LogCode::headphonesUnplugged});
        detach(stop());
    }));
    _subscriptions.push_back(session.interruptions().subscribe(
        [this](const InterruptionEvent& event) { _onInterruption(event); }));
}

void RadioHandler::_onInterruption(const InterruptionEvent& event) {
    if (!_source && !_starting)
        return;
    if (event.begin && event.kind == InterruptionKind::pause) {
        _addLog({LogCode::interruptionPause});
        // Remembers that the session caused this pause, so an end event without a matching begin
        // resumes nothing. Only the player pauses; the source stays active.
        _interrupted = true;
        _player->pause();
    } else if (!event.begin && event.kind == InterruptionKind::pause) {
        if (!_interrupted)
            return;
        _interrupted = false;
        _addLog({LogCode::interruptionEnd});
        if (_source && !_source->playlist()) {
            // The engine kept receiving during the pause: trim back to the target delay.
            _source->dropExcess();
            _reconnectPlayer(_source);
        } else {
            // Reached for an HLS source, or while a start has no source yet: there is no engine
            // history to trim, so the player just goes on.
            detach(_player->play());
        }
    } else if (event.begin && event.kind == InterruptionKind::unknown) {
        _addLog({LogCode::audioTaken});
        detach(stop());
    }
}

}  // namespace orvanta
