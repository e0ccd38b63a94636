#pragma once

#include "platform/method_channel.h"

namespace orvanta {

// A method channel with nobody on the other side: "radio/media" until a host program attaches
// to it. Every outgoing call fails with NotImplementedError, and no incoming call ever arrives.
class ChannelWithoutReceiver final : public MethodChannel {
public:
    explicit ChannelWithoutReceiver(QString name) : _name(std::move(name)) {}

    QString name() const override { return _name; }
    QCoro::Task<QVariant> invoke(QString method, QVariant argument = {}) override;
    // There is no peer to call it, so the handler is not kept.
    void setHandler(Handler) override {}

private:
    QString _name;
};

}  // namespace orvanta
