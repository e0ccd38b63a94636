#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <functional>

namespace orvanta {

// Runs `work` on a later pass of the event loop, never inside the caller.
inline void postToLoop(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

}  // namespace orvanta
