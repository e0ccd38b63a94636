#pragma once

#include <QtGlobal>

namespace orvanta::testing {

// A port on 127.0.0.1 where connecting never completes: a listening socket whose accept queue
// is kept full, so the kernel drops further connection requests. For connect time-outs.
class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    quint16 port() const { return _port; }

private:
    int _listener = -1;
    int _fillers[2] = {-1, -1};
    quint16 _port = 0;
};

}  // namespace orvanta::testing
