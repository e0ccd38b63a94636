#pragma once

#include <QString>
#include <optional>

#include "platform/http_client.h"

namespace orvanta {

// A station name without the contact details, bit rates and bracketed remarks that stations put
// into it, as one line of at most maxNameLength without control characters; none for an empty
// name or a placeholder such as "Unnamed".
std::optional<QString> cleanStationName(const QString& text);

// The name a station is stored under: `name` when it is not empty, else the host of `url`.
QString nameOrHost(const std::optional<QString>& name, const QString& url);

// The cleaned "icy-name" of a response, with a UTF-8 name that was read as Latin-1 repaired.
// Throws HttpError when the header occurs twice.
std::optional<QString> _stationName(const HttpHeaders& headers);

}  // namespace orvanta
