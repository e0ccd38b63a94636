/*
 * Stands in for stream engines without any network: the factory copies its settings into each
 * engine source it makes, so a field assigned later reaches only later sources. start() and stop()
 * meet through _stopped, which is never reset, so a stopped source cannot start again.
 */
#include "support/fake_radio_source.h"

#include <stdexcept>

#include "platform/errors.h"

namespace orvanta::testing {

FakeRadioSource::FakeRadioSource(QUrl url, double reserveTarget)
    : url(std::move(url)), reserveTarget(reserveTarget) {}

QCoro::Task<QUrl> FakeRadioSource::start() {
    if (_stopped)
        throw StoppedError();
    if (startGate) {
        auto gate = *startGate;
        co_await gate;
    }
    // stop() may have run while the gate was awaited; it wins over startError.
    if (_stopped)
        throw StoppedError();
    if (startError)
        throw std::runtime_error(startError->toStdString());
    co_return QUrl(playerUrl);  // QCoro moves from a non-const lvalue it returns
}

QCoro::Task<> FakeRadioSource::stop() {
    ++stopCalls;
    _stopped = true;
    // Emptying the member first keeps a second stop() from finishing the same sink twice.
    if (auto sink = std::exchange(recording, nullptr))
        sink->finish(false);  // as an engine's stop ends its recording
    // By now the source counts as stopped and its recording is finished; only the streams stay
    // open.
    if (hangStop) {
        Completer<> never;
        co_await never;
    }
    _stats.close();
    _log.close();
}

std::shared_ptr<RadioSource> FakeSourceFactory::createEngine(const QUrl& url, double reserveTarget,
                                                             double timeShiftSeconds) {
    lastTimeShiftSeconds = timeShiftSeconds;
    auto source = std::make_shared<FakeRadioSource>(url, reserveTarget);
    source->startGate = startGate;
    source->startError = startError;
    source->hangStop = hangStop;
    // With 0 seconds, timeShift() returns null.
    source->keepsHistory = timeShiftSeconds > 0;
    source->keepsSongs = keepsSongs;
    source->kept = kept;
    created.push_back(source);
    return source;
}

std::shared_ptr<RadioSource> FakeSourceFactory::createTone() {
    auto source = std::make_shared<FakeRadioSource>(QUrl(QStringLiteral("tone:")), 0);
    source->playerUrl = QUrl(QStringLiteral("http://127.0.0.1:40001/tone.wav"));
    // Needed because the field defaults to true.
    source->keepsHistory = false;
    created.push_back(source);
    return source;
}

}  // namespace orvanta::testing
