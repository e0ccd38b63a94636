/*
 * Answers an outgoing call with an exception that the returned task carries.
 */
#include "platform/channel_without_receiver.h"

namespace orvanta {

QCoro::Task<QVariant> ChannelWithoutReceiver::invoke(QString, QVariant) {
    throw NotImplementedError();
    // Never reached, but it makes this a coroutine, so the exception surfaces where the task is
    // awaited.
    co_return QVariant();
}

}  // namespace orvanta
