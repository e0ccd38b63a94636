#include "ui/shared/checked_link.h"

#include <exception>

namespace orvanta {

QCoro::Task<LinkCheck> checkOrUnreachable(LinkChecker check, QString link) {
    try {
        co_return co_await check(std::move(link));
    } catch (const std::exception&) {
        // The check reports network trouble as a result; anything else is trouble all the same.
        co_return LinkCheck::unreachable({});
    }
}

}  // namespace orvanta
