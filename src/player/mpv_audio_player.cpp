#include "player/mpv_audio_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/errors.h"
#include "player/mpv_handle.h"

namespace orvanta {

namespace {

enum Property : std::uint64_t { pause = 1, pausedForCache, timePos, cacheTime, speed };

// Nothing of the user's setup, no scripts, no downloaders, no terminal, no video and no input
// handling: the player only ever decodes the audio of the URL it is given.
MpvHandle::Options hardenedOptions(AudioOutput output) {
    MpvHandle::Options options = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"terminal", "no"},
        {"input-terminal", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"vid", "no"},
        {"audio-display", "no"},
        {"load-unsafe-playlists", "no"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"audio-pitch-correction", "yes"},
        {"audio-client-name", "Orvanta"},
        // A live stream is never sought back, and what mpv keeps of the audio it has played
        // would grow by megabytes a minute.
        {"demuxer-max-back-bytes", "0"},
    };
    if (output == AudioOutput::null)
        options.emplace_back("ao", "null");
    return options;
}

bool playableScheme(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// mpv's volume scales the amplitude by the cube of its percentage; the cube root keeps the gain
// linear in `volume`, so a fade lowers the amplitude evenly.
double mpvVolume(double volume) {
    return std::cbrt(std::clamp(volume, 0.0, 1.0)) * 100.0;
}

std::chrono::milliseconds toMillis(double seconds) {
    return std::chrono::milliseconds(std::llround(std::max(0.0, seconds) * 1000.0));
}

}  // namespace

MpvAudioPlayer::MpvAudioPlayer(AudioOutput output) : _output(output) {}

void MpvAudioPlayer::startMpv() {
    // What was set before mpv ran takes effect as its options.
    MpvHandle::Options options = hardenedOptions(_output);
    options.emplace_back("pause", _playing ? "no" : "yes");
    options.emplace_back("speed", QString::number(_speed));
    options.emplace_back("volume", QString::number(mpvVolume(_volume)));
    try {
        _mpv = std::make_unique<MpvHandle>(options,
                                           [this](const mpv_event& event) { onEvent(event); });
    } catch (const std::runtime_error& error) {
        throw PlayerError(error.what());
    }
    _mpv->requestLog("warn");
    _mpv->observe(Property::pause, "pause", MPV_FORMAT_FLAG);
    _mpv->observe(Property::pausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    _mpv->observe(Property::timePos, "time-pos", MPV_FORMAT_DOUBLE);
    _mpv->observe(Property::cacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    _mpv->observe(Property::speed, "speed", MPV_FORMAT_DOUBLE);
}

MpvAudioPlayer::~MpvAudioPlayer() {
    // No event arrives once the handle is gone; whoever still waits learns that it was stopped.
    _mpv.reset();
    if (_load)
        _load->loaded.fail(std::make_exception_ptr(StoppedError()));
    for (auto& [id, reply] : _replies)
        reply.fail(std::make_exception_ptr(StoppedError()));
}

QCoro::Task<> MpvAudioPlayer::load(QUrl url, MediaKind kind) {
    // mpv opens far more than http (files, pipes, devices, filter graphs); this player plays
    // only what a station serves.
    if (!playableScheme(url))
        throw PlayerError("only http and https URLs are played, not \"" +
                          url.toDisplayString().toStdString() + "\"");
    if (!_mpv)
        startMpv();
    failLoad(std::make_exception_ptr(StoppedError()));
    _load = PendingLoad{_nextReply++, {}};
    auto loaded = _load->loaded;
    _entry = -1;
    _problem.clear();
    _endError.reset();
    _position = 0.0;
    _buffered = 0.0;
    setPhase(Phase::loading);
    // Forcing libavformat keeps mpv's own playlist parser and edit lists out: a stream is never
    // expanded into further URLs that would bypass the scheme check above.
    MpvHandle::Options perEntry = {{"demuxer", "lavf"}};
    if (kind == MediaKind::hls)
        perEntry.emplace_back("demuxer-lavf-format", "hls");
    if (const int status = _mpv->loadFileAsync(_load->reply, url.toString(QUrl::FullyEncoded),
                                               QStringLiteral("replace"), perEntry);
        status < 0) {
        setPhase(Phase::idle);
        reportError(mpvErrorText(status));
    }
    co_await loaded;
}

QCoro::Task<> MpvAudioPlayer::play() {
    setPlaying(true);
    co_await sendFlag("pause", false);
}

void MpvAudioPlayer::pause() {
    setPlaying(false);
    sendFlag("pause", true);
}

QCoro::Task<> MpvAudioPlayer::stop() {
    setPlaying(false);
    sendFlag("pause", true);
    failLoad(std::make_exception_ptr(StoppedError()));
    _endError.reset();
    _entry = -1;
    _position = 0.0;
    _buffered = 0.0;
    setPhase(Phase::idle);
    auto stopped = sendCommand({QStringLiteral("stop")});
    co_await stopped;
}

QCoro::Task<> MpvAudioPlayer::setSpeed(double speed) {
    _speed = speed;
    co_await sendDouble("speed", speed);
}

void MpvAudioPlayer::setVolume(double volume) {
    _volume = volume;
    sendDouble("volume", mpvVolume(volume));
}

std::chrono::milliseconds MpvAudioPlayer::position() const {
    return toMillis(_position);
}

std::chrono::milliseconds MpvAudioPlayer::bufferedPosition() const {
    return toMillis(_buffered);
}

ProcessingState MpvAudioPlayer::processingState() const {
    switch (_phase) {
        case Phase::idle:
            return ProcessingState::idle;
        case Phase::loading:
            return ProcessingState::loading;
        case Phase::loaded:
            return _pausedForCache ? ProcessingState::buffering : ProcessingState::ready;
        case Phase::completed:
            return ProcessingState::completed;
    }
    return ProcessingState::idle;
}

void MpvAudioPlayer::onEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY:
        case MPV_EVENT_SET_PROPERTY_REPLY:
            onReply(event);
            break;
        case MPV_EVENT_START_FILE:
            _started = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED:
            if (_load && _entry >= 0 && _started == _entry) {
                auto loaded = _load->loaded;
                _load.reset();
                _problem.clear();
                setPhase(Phase::loaded);
                loaded.complete();
            }
            break;
        case MPV_EVENT_END_FILE:
            onEndFile(*static_cast<const mpv_event_end_file*>(event.data));
            break;
        case MPV_EVENT_PROPERTY_CHANGE:
            onPropertyChange(event);
            break;
        case MPV_EVENT_LOG_MESSAGE:
            onLogMessage(*static_cast<const mpv_event_log_message*>(event.data));
            break;
        case MPV_EVENT_NONE:
            onDrained();
            break;
        default:
            break;
    }
}

void MpvAudioPlayer::onReply(const mpv_event& event) {
    const std::uint64_t id = event.reply_userdata;
    if (_load && id == _load->reply) {
        if (event.error < 0) {
            setPhase(Phase::idle);
            reportError(mpvErrorText(event.error));
            return;
        }
        const auto& result = static_cast<const mpv_event_command*>(event.data)->result;
        if (result.format != MPV_FORMAT_NODE_MAP)
            return;
        for (int i = 0; i < result.u.list->num; ++i) {
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64)
                _entry = result.u.list->values[i].u.int64;
        }
        return;
    }
    const auto found = _replies.find(id);
    if (found == _replies.end())
        return;
    auto reply = found->second;
    _replies.erase(found);
    if (event.error < 0)
        reply.fail(std::make_exception_ptr(PlayerError(mpvErrorText(event.error).toStdString())));
    else
        reply.complete();
}

void MpvAudioPlayer::onEndFile(const mpv_event_end_file& end) {
    if (end.playlist_entry_id != _entry || _entry < 0)
        return;
    _entry = -1;
    const bool loading = _load.has_value();
    switch (end.reason) {
        case MPV_END_FILE_REASON_EOF:
            if (loading)
                _endError = QStringLiteral("the stream ended before it could be played");
            setPhase(loading ? Phase::idle : Phase::completed);
            break;
        case MPV_END_FILE_REASON_ERROR:
            _endError = mpvErrorText(end.error);
            setPhase(Phase::idle);
            break;
        case MPV_END_FILE_REASON_REDIRECT:
            // The stream turned out to be a playlist; its entries are discarded unplayed.
            _endError = QStringLiteral("a playlist is not played as a stream");
            sendCommand({QStringLiteral("stop")});
            setPhase(Phase::idle);
            break;
        default:
            if (loading)
                _endError = QStringLiteral("loading stopped");
            setPhase(Phase::idle);
            break;
    }
}

void MpvAudioPlayer::onPropertyChange(const mpv_event& event) {
    const auto& property = *static_cast<const mpv_event_property*>(event.data);
    const bool isFlag = property.format == MPV_FORMAT_FLAG;
    const bool isDouble = property.format == MPV_FORMAT_DOUBLE;
    const bool flag = isFlag && *static_cast<const int*>(property.data) != 0;
    const double number = isDouble ? *static_cast<const double*>(property.data) : 0.0;
    switch (event.reply_userdata) {
        case Property::pause:
            if (isFlag)
                setPlaying(!flag);
            break;
        case Property::pausedForCache:
            _pausedForCache = flag;
            publishEvent();
            break;
        case Property::timePos:
            _position = number;
            break;
        case Property::cacheTime:
            _buffered = number;
            break;
        case Property::speed:
            if (isDouble)
                _speed = number;
            break;
        default:
            break;
    }
}

void MpvAudioPlayer::onLogMessage(const mpv_event_log_message& message) {
    // The core's own lines only restate the failure ("Failed to open ..."); the cause comes
    // from the stream and demuxer layers.
    if (!_problem.isEmpty() || qstrcmp(message.prefix, "cplayer") == 0)
        return;
    _problem = QString::fromUtf8(message.text).trimmed();
}

void MpvAudioPlayer::onDrained() {
    // Log lines are read after the events, so a failure is reported only once the whole queue
    // has been read and the cause logged before it is known.
    if (!_endError)
        return;
    const QString error =
        _problem.isEmpty() ? *_endError : QStringLiteral("%1 (%2)").arg(*_endError, _problem);
    _endError.reset();
    _problem.clear();
    reportError(error);
}

Completer<> MpvAudioPlayer::send(const Request& request) {
    Completer<> reply;
    // Before mpv runs there is nothing to stop, and the values take effect when it starts.
    if (!_mpv) {
        reply.complete();
        return reply;
    }
    const auto id = _nextReply++;
    if (const int status = request(*_mpv, id); status < 0)
        reply.fail(std::make_exception_ptr(PlayerError(mpvErrorText(status).toStdString())));
    else
        _replies.emplace(id, reply);
    return reply;
}

Completer<> MpvAudioPlayer::sendCommand(const QStringList& args) {
    return send([&](MpvHandle& mpv, std::uint64_t id) { return mpv.commandAsync(id, args); });
}

Completer<> MpvAudioPlayer::sendFlag(const char* name, bool value) {
    return send([&](MpvHandle& mpv, std::uint64_t id) { return mpv.setFlag(id, name, value); });
}

Completer<> MpvAudioPlayer::sendDouble(const char* name, double value) {
    return send([&](MpvHandle& mpv, std::uint64_t id) { return mpv.setDouble(id, name, value); });
}

void MpvAudioPlayer::failLoad(std::exception_ptr error) {
    if (!_load)
        return;
    auto loaded = _load->loaded;
    _load.reset();
    loaded.fail(std::move(error));
}

// A failed load is reported by its load() alone; only errors while playing are published.
void MpvAudioPlayer::reportError(const QString& error) {
    if (_load) {
        failLoad(std::make_exception_ptr(PlayerError(error.toStdString())));
        return;
    }
    _errors.publish(error);
    publishEvent(error);
}

void MpvAudioPlayer::setPhase(Phase phase) {
    _phase = phase;
    if (phase != Phase::loaded)
        _pausedForCache = false;
    publishEvent();
}

void MpvAudioPlayer::setPlaying(bool playing) {
    if (playing == _playing)
        return;
    _playing = playing;
    _playingChanges.publish(playing);
    publishEvent();
}

void MpvAudioPlayer::publishEvent(std::optional<QString> error) {
    PlaybackEvent event{processingState(), _playing, std::move(error)};
    if (!event.error && event.processingState == _published.processingState &&
        event.playing == _published.playing)
        return;
    _published = event;
    _events.publish(std::move(event));
}

}  // namespace orvanta
