/*
 * Carries signals into the event loop through a pipe: the handler writes to wakeFds[1], and a
 * notifier on wakeFds[0] runs the callback. Signals that arrive before the loop reads merge into
 * one call.
 */
#include "platform/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace orvanta {

namespace {
int wakeFds[2] = {-1, -1};

extern "C" void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds[1], &byte, 1);
}

void setHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : _onStop(std::move(onStop)) {
    // Non-blocking, so a full pipe cannot stall the handler and the drain loop ends once the pipe
    // is empty.
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    _notifier = std::make_unique<QSocketNotifier>(wakeFds[0], QSocketNotifier::Read);
    QObject::connect(_notifier.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        _onStop();
    });
    // Installed last, when the pipe exists.
    setHandler(onSignal);
}

StopSignals::~StopSignals() {
    // Handlers go first, so no signal writes to a closed descriptor.
    setHandler(SIG_DFL);
    _notifier.reset();
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}

}  // namespace orvanta
