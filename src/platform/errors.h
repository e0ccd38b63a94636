#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// What kind of trouble a connection met, as the listener is told it; the exceptions' own texts
// are the libraries' and stay in the console.
enum class FailureKind {
    noInternet,
    nameNotFound,
    refused,
    timedOut,
    tls,
    httpStatus,
    notAudio,
    broken,  // anything else: reset, closed, a malformed answer
};

struct Failure {
    FailureKind kind = FailureKind::broken;
    int httpStatus = 0;  // with httpStatus only

    bool operator==(const Failure&) const = default;
};

// A connection could not be made or broke: refused, reset, no address, forced close.
class NetworkError : public std::runtime_error {
public:
    explicit NetworkError(const std::string& what, FailureKind kind = FailureKind::broken)
        : std::runtime_error(what), _kind(kind) {}

    FailureKind kind() const { return _kind; }

private:
    FailureKind _kind;
};

// The TLS handshake or the certificate check failed.
class TlsError : public NetworkError {
public:
    explicit TlsError(const std::string& what) : NetworkError(what, FailureKind::tls) {}
};

// A malformed or unacceptable HTTP answer ("HTTP 404", a header that occurs twice).
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // "HTTP " + the code.
    static HttpError status(int code) {
        HttpError error("HTTP " + std::to_string(code));
        error._status = code;
        return error;
    }
    // The refused status; 0 for a malformed answer.
    int statusCode() const { return _status; }

private:
    int _status = 0;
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

// The kind of `error`; broken for what is none of the above.
inline Failure failureOf(const std::exception& error) {
    if (const auto* network = dynamic_cast<const NetworkError*>(&error))
        return {network->kind()};
    if (const auto* http = dynamic_cast<const HttpError*>(&error))
        return http->statusCode() ? Failure{FailureKind::httpStatus, http->statusCode()}
                                  : Failure{};
    if (dynamic_cast<const TimeoutError*>(&error))
        return {FailureKind::timedOut};
    return {};
}

}  // namespace orvanta
