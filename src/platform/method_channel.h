#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace orvanta {

// An error reply to a method call; `code` is the receiver's error code.
class MethodCallError : public std::runtime_error {
public:
    MethodCallError(QString code, const QString& message)
        : std::runtime_error(message.toStdString()), code(std::move(code)) {}
    const QString code;
};

// The receiver does not handle the method, or there is no receiver at all.
class NotImplementedError : public MethodCallError {
public:
    NotImplementedError()
        : MethodCallError(QStringLiteral("notImplemented"), QStringLiteral("not implemented")) {}
};

// A named two-way channel of method calls to a native peer ("radio/media", "radio/locks").
// Arguments and replies are null, bool, integer, double, text, list or text-keyed map values,
// held in a QVariant. Calls in both directions are delivered on the Qt main thread.
class MethodChannel {
public:
    // Answers an incoming call; a thrown MethodCallError becomes an error reply.
    using Handler = std::function<QCoro::Task<QVariant>(QString method, QVariant argument)>;

    virtual ~MethodChannel() = default;

    virtual QString name() const = 0;
    // Calls `method` on the peer; completes with its reply, fails with MethodCallError (or
    // NotImplementedError when nobody handles it).
    virtual QCoro::Task<QVariant> invoke(QString method, QVariant argument = {}) = 0;
    // Replaces the handler of incoming calls; without one, incoming calls are not implemented.
    virtual void setHandler(Handler handler) = 0;
};

}  // namespace orvanta
