#pragma once

#include <QString>

namespace orvanta {

// 128 bits from the system's cryptographically secure generator, as 32 hex digits: the secret
// part of a loopback path, so that another local program cannot guess it and take the player's
// connection.
QString unguessableToken();

}  // namespace orvanta
