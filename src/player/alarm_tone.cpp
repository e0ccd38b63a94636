/*
 * Synthesizes one second of beeps and serves it over and over to the player as a WAV stream.
 * start() opens the server and returns a URL with a secret path; a request there sends the head,
 * and a timer then calls _feed, which works out from the clock how many bytes are due. _response,
 * _connectedAt and _sentBytes describe the one connection being fed, and stop() is final.
 */
#include "player/alarm_tone.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/errors.h"
#include "platform/unguessable_token.h"

namespace orvanta {

namespace {

constexpr int bytesPerSample = 2;
// 22050 samples of 2 bytes make 44100 bytes a second.
constexpr qint64 bytesPerSecond = qint64(AlarmTone::sampleRate) * bytesPerSample;
constexpr Millis lead(2000);
constexpr Millis feedPeriod(250);
constexpr double pitchHz = 880.0;
constexpr double amplitude = 0.5;
// Each beep fades in and out over this long, so that it starts and ends without a click.
constexpr double rampSeconds = 0.005;

struct Beep {
    double from;
    double to;
};
constexpr std::array<Beep, 2> beeps = {Beep{0.0, 0.15}, Beep{0.25, 0.40}};

double envelope(double t) {
    for (const Beep& beep : beeps) {
        // The smallest of the three is the gain: 0.002 s into a beep it is 0.002 / 0.005 = 0.4, in
        // the middle 1.0, and 0.001 s before the end 0.2.
        if (t >= beep.from && t < beep.to)
            return std::min({1.0, (t - beep.from) / rampSeconds, (beep.to - t) / rampSeconds});
    }
    return 0.0;
}

void appendLe32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void appendLe16(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

}  // namespace

AlarmTone::AlarmTone(std::shared_ptr<Clock> clock, std::unique_ptr<StreamServer> server)
    : _clock(std::move(clock)), _server(std::move(server)) {}

AlarmTone::~AlarmTone() = default;

QByteArray AlarmTone::wavHead() {
    // The largest sizes the format can say: a stream without an end.
    constexpr quint32 endless = std::numeric_limits<quint32>::max();
    QByteArray head;
    head.append("RIFF");
    appendLe32(head, endless);
    head.append("WAVEfmt ");
    appendLe32(head, 16);
    appendLe16(head, 1);  // PCM
    appendLe16(head, 1);  // mono
    appendLe32(head, sampleRate);
    appendLe32(head, quint32(bytesPerSecond));
    appendLe16(head, bytesPerSample);
    appendLe16(head, 8 * bytesPerSample);
    head.append("data");
    // The RIFF size also counts the 36 bytes of head that follow it: 8 for "WAVEfmt ", 20 for the
    // format fields and 8 for "data" and its size. The data size is smaller by that much, so the
    // two agree.
    appendLe32(head, endless - 36);
    return head;
}

const QByteArray& AlarmTone::cycle() {
    static const QByteArray samples = [] {
        QByteArray bytes;
        bytes.reserve(bytesPerSecond);
        // The last beep ends at 0.40 s, so the second closes in silence and can be repeated
        // without a click at the seam.
        for (int i = 0; i < sampleRate; ++i) {
            const double t = double(i) / sampleRate;
            const double value =
                amplitude * envelope(t) * std::sin(2 * std::numbers::pi * pitchHz * t);
            appendLe16(bytes, quint16(qint16(std::lround(value * 32767))));
        }
        return bytes;
    }();
    return samples;
}

QCoro::Task<QUrl> AlarmTone::start() {
    if (_stopped)
        throw StoppedError();
    const quint16 port = co_await _server->listen();
    // stop() may have run while listen() was awaited; no URL is handed out then.
    if (_stopped)
        throw StoppedError();
    const QString path = "/" + unguessableToken() + "/tone.wav";
    _server->onRequest(path.toLatin1(),
                       [this](StreamRequest request) { _onPlayerRequest(std::move(request)); });
    co_return QUrl("http://127.0.0.1:" + QString::number(port) + path);
}

QCoro::Task<> AlarmTone::stop() {
    if (_stopped)
        co_return;
    // Set before the wait below, so that a second stop() returns at once and a start() still
    // waiting fails.
    _stopped = true;
    _feeder.reset();
    _response.reset();
    co_await _server->close();  // aborts the player's connection too
    _stats.close();
    _log.close();
}

double AlarmTone::reserve() const {
    return std::numeric_limits<double>::infinity();
}

void AlarmTone::_onPlayerRequest(StreamRequest request) {
    // Only the newest player connection is fed; the tone starts again from its head.
    _response = request.response;
    _response->setContentType("audio/wav");
    if (!_response->write(wavHead())) {
        _response.reset();
        return;
    }
    // Both must be reset before the first _feed, which sends the whole 2 s lead at once.
    _connectedAt = _clock->now();
    _sentBytes = 0;
    _feed();
    _feeder = _clock->every(feedPeriod, [this] { _feed(); });
}

void AlarmTone::_feed() {
    if (!_response)
        return;
    const auto elapsed = std::chrono::duration_cast<Millis>(_clock->now() - _connectedAt) + lead;
    qint64 due = elapsed.count() * bytesPerSecond / 1000;
    // Cut to whole samples: 250 ms after the connection 2250 ms are due, which is 99225 bytes,
    // sent as 99224. The byte left out is counted again next time, because the amount due is
    // worked out from the start.
    due -= due % bytesPerSample;
    const QByteArray& samples = cycle();
    while (_sentBytes < due) {
        const qint64 at = _sentBytes % samples.size();
        // A write stops at the end of the cycle and the loop goes on from its start, so the first
        // 88200 bytes go out as two writes of 44100.
        const qint64 length = std::min(due - _sentBytes, samples.size() - at);
        if (!_response->write(QByteArrayView(samples).sliced(at, length))) {
            _response.reset();
            _feeder.reset();
            return;
        }
        _sentBytes += length;
    }
}

}  // namespace orvanta
