#pragma once

#include <QCoro/QCoroTask>

namespace orvanta {

namespace detail {
template <typename T>
QCoro::Task<> swallowFailure(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
    }
}
}  // namespace detail

// Lets `task` run on without anyone awaiting it; its result and any failure are dropped.
template <typename T>
void detach(QCoro::Task<T> task) {
    detail::swallowFailure(std::move(task));
}

}  // namespace orvanta
