#pragma once

#include <QString>

namespace orvanta {

// The per-user data folder of organisation "Orvanta Works" and application "Orvanta"
// (on Linux ~/.local/share/Orvanta Works/Orvanta), created if missing. Throws
// std::runtime_error when the platform names no such folder or it cannot be created.
QString appDataDir();

}  // namespace orvanta
