#pragma once

#include <sys/resource.h>
#include <csignal>

namespace orvanta::testing {

// While it exists, no write of this process can make a file longer (EFBIG instead of SIGXFSZ),
// as on a full disk; files can still be created, renamed and removed.
class FullDisk {
public:
    FullDisk() : _previousSignal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        const rlimit none{0, _previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousSignal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _previous{};
    void (*_previousSignal)(int);
};

}  // namespace orvanta::testing
