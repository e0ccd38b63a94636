#pragma once

#include <QByteArray>

namespace orvanta::testing {

// The settings file exactly as the program writes it when everything but the theme ("dark") has
// its default value.
inline const QByteArray darkThemeSettingsFile = R"({
  "reserveTarget": 30.0,
  "refill": true,
  "showReserve": true,
  "language": "system",
  "theme": "dark",
  "sleepTimer": true,
  "alarm": {
    "on": false,
    "hour": 7,
    "minute": 0,
    "days": [
      1,
      2,
      3,
      4,
      5
    ]
  },
  "volume": 1.0,
  "trayIcon": false,
  "notifyTitles": false,
  "timeShiftMinutes": 10,
  "songOverlapSeconds": 1
})";

}  // namespace orvanta::testing
