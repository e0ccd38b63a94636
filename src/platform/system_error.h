#pragma once

#include <QString>
#include <stdexcept>

namespace orvanta {

// "WHAT PATH: REASON", the reason read from errno of the system call that just failed.
std::runtime_error systemError(const QString& what, const QString& path);

}  // namespace orvanta
