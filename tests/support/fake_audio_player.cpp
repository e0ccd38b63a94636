/*
 * Turns player commands into recorded calls and published state changes. The commands that change
 * state go through setState(), which stores the new state and then tells the subscribers. load()
 * runs in stages: it reports loading, waits while loads are held, then takes a scripted failure or
 * becomes ready. Holding, releasing and superseding share the single slot _waitingLoad.
 */
#include "support/fake_audio_player.h"

#include "platform/errors.h"

namespace orvanta::testing {

QCoro::Task<> FakeAudioPlayer::load(QUrl url, MediaKind kind) {
    calls << QStringLiteral("load %1 %2")
                 .arg(kind == MediaKind::hls ? "hls" : "stream", url.toString());
    setState(ProcessingState::loading, false);
    // Only one load can wait. The slot is emptied before the old completer fails, so code resumed
    // by that failure finds no load waiting.
    if (_waitingLoad)
        std::exchange(_waitingLoad, std::nullopt)->fail(std::make_exception_ptr(StoppedError()));
    if (_holding) {
        // Awaits a local copy, because releaseLoads() or a newer load empties _waitingLoad while
        // this coroutine is suspended.
        const Completer<> released = _waitingLoad.emplace();
        co_await released;
    }
    // Failures are taken after the wait, so a superseded load uses none up. After failLoads(2, m),
    // the next two loads to get here throw and the third becomes ready.
    if (!_loadFailures.empty()) {
        const auto message = _loadFailures.front();
        _loadFailures.pop_front();
        setState(ProcessingState::idle, false);
        throw PlayerError(message.toStdString());
    }
    setState(ProcessingState::ready, false);
}

QCoro::Task<> FakeAudioPlayer::play() {
    calls << QStringLiteral("play");
    setState(_state, true);
    co_return;
}

void FakeAudioPlayer::pause() {
    calls << QStringLiteral("pause");
    setState(_state, false);
}

QCoro::Task<> FakeAudioPlayer::stop() {
    calls << QStringLiteral("stop");
    setState(ProcessingState::idle, false);
    co_return;
}

QCoro::Task<> FakeAudioPlayer::setSpeed(double speed) {
    calls << QStringLiteral("speed %1").arg(speed);
    _speed = speed;
    co_return;
}

void FakeAudioPlayer::setVolume(double volume) {
    calls << QStringLiteral("volume %1").arg(volume);
    _volume = volume;
}

void FakeAudioPlayer::failLoads(int count, const QString& message) {
    for (int i = 0; i < count; ++i)
        _loadFailures.push_back(message);
}

void FakeAudioPlayer::releaseLoads() {
    _holding = false;
    if (_waitingLoad)
        std::exchange(_waitingLoad, std::nullopt)->complete();
}

void FakeAudioPlayer::setState(ProcessingState state, bool playing) {
    // Both comparisons must come before the fields are overwritten. Setting the same state again
    // publishes nothing.
    const bool changed = state != _state || playing != _playing;
    const bool playingChanged = playing != _playing;
    _state = state;
    _playing = playing;
    if (changed)
        _events.publish(PlaybackEvent{state, playing, std::nullopt});
    if (playingChanged)
        _playingChanges.publish(playing);
}

void FakeAudioPlayer::setPosition(std::chrono::milliseconds position,
                                  std::chrono::milliseconds buffered) {
    _position = position;
    _buffered = buffered;
}

void FakeAudioPlayer::reportError(const QString& message) {
    _events.publish(PlaybackEvent{_state, _playing, message});
    _errors.publish(message);
}

QStringList FakeAudioPlayer::callsStartingWith(const QString& prefix) const {
    QStringList found;
    for (const auto& call : calls)
        if (call.startsWith(prefix))
            found << call;
    return found;
}

}  // namespace orvanta::testing
