/*
 * Reads errno at the moment of the call, so nothing that may overwrite it can run between the
 * failure and this.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace orvanta {

std::runtime_error systemError(const QString& what, const QString& path) {
    return std::runtime_error(QString("%1 %2: %3")
                                  .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
}

}  // namespace orvanta
