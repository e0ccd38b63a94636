/*
 * Keeps headers in a list as they arrive, duplicates included; a repeated name is an error only
 * once it is looked up.
 */
#include "platform/errors.h"
#include "platform/http_client.h"

namespace orvanta {

void HttpHeaders::append(QByteArray name, QByteArray value) {
    _all.append({std::move(name), std::move(value)});
}

std::optional<QByteArray> HttpHeaders::value(QByteArrayView name) const {
    std::optional<QByteArray> found;
    for (const auto& [key, value] : _all) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The scan goes on after a match to find a second one.
        if (found)
            throw HttpError("Header " + name.toByteArray().toStdString() + " occurs twice");
        found = value;
    }
    return found;
}

}  // namespace orvanta
