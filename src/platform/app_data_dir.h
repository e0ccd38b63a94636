#pragma once

#include <QString>

namespace orvanta {

// The per-user data folder of organisation "Orvanta Works" and application "Orvanta"
// (on Linux ~/.local/share/Orvanta Works/Orvanta), created if missing.
QString appDataDir();

}  // namespace orvanta
