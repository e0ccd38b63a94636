/*
 * Records outgoing calls and forwards incoming ones to the installed handler.
 */
#include "support/fake_method_channel.h"

namespace orvanta::testing {

QCoro::Task<QVariant> FakeMethodChannel::invoke(QString method, QVariant argument) {
    // Recorded before the failure check, so calls to methods in `failing` appear in `sent` too.
    sent.push_back({method, argument});
    if (failing.contains(method))
        throw NotImplementedError();
    co_return QVariant();
}

QCoro::Task<QVariant> FakeMethodChannel::call(QString method, QVariant argument) {
    if (!_handler)
        throw NotImplementedError();
    co_return co_await _handler(std::move(method), std::move(argument));
}

}  // namespace orvanta::testing
