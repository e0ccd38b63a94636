#include "support/stalled_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>

namespace orvanta::testing {

StalledListener::StalledListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(_listener, 0) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        qFatal("stalled listener: cannot listen");
    _port = ntohs(address.sin_port);
    // With a backlog of 0 the queue holds one connection; the second filler makes sure it is
    // taken. Neither is ever accepted.
    for (int& filler : _fillers) {
        filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
    }
}

StalledListener::~StalledListener() {
    for (int filler : _fillers)
        ::close(filler);
    ::close(_listener);
}

}  // namespace orvanta::testing
