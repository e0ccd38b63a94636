#pragma once

#include <QSet>
#include <vector>

#include "platform/method_channel.h"

namespace orvanta::testing {

// A channel whose peer is the test: outgoing calls are recorded and answered with success
// without a value, or with NotImplementedError for the methods in `failing`; incoming calls are
// made with call().
class FakeMethodChannel final : public MethodChannel {
public:
    struct Call {
        QString method;
        QVariant argument;
    };

    explicit FakeMethodChannel(QString name) : _name(std::move(name)) {}

    QString name() const override { return _name; }
    QCoro::Task<QVariant> invoke(QString method, QVariant argument) override;
    void setHandler(Handler handler) override { _handler = std::move(handler); }

    // An incoming call from the peer; NotImplementedError when no handler is set.
    QCoro::Task<QVariant> call(QString method, QVariant argument);

    std::vector<Call> sent;
    QSet<QString> failing;

private:
    QString _name;
    Handler _handler;
};

}  // namespace orvanta::testing
