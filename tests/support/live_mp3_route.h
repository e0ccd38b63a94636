#pragma once

#include "support/test_station.h"

namespace orvanta::testing {

// A live MP3 station for a TestStation: `burstSeconds` of generated audio at once, then real
// time, looped ("Test FM", answered as "ICY 200 OK").
Route liveMp3Route(int burstSeconds);

}  // namespace orvanta::testing
