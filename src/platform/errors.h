#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// A connection could not be made or broke: refused, reset, no address, forced close.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The TLS handshake or the certificate check failed.
class TlsError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

// A malformed or unacceptable HTTP answer ("HTTP 404", a header that occurs twice).
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bounded wait ran out.
class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation on an object that has been stopped; the message is "stopped".
class StoppedError : public std::logic_error {
public:
    StoppedError() : std::logic_error("stopped") {}
};

}  // namespace orvanta
