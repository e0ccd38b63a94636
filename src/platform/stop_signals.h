#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace orvanta {

// Turns SIGINT and SIGTERM into a call of `onStop` on the event loop (the signal handler only
// writes a byte into a pipe). One instance at a time; the default handlers return with its end.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::function<void()> _onStop;
    std::unique_ptr<QSocketNotifier> _notifier;
};

}  // namespace orvanta
