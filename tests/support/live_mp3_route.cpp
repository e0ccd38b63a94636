/*
 * Builds a looping route that sends generated MP3 audio as a burst and then at its playback rate.
 */
#include "support/live_mp3_route.h"

#include "support/generated_audio.h"

namespace orvanta::testing {

Route liveMp3Route(int burstSeconds) {
    Route live;
    live.statusLine = "ICY 200 OK";
    live.headers = {{"content-type", "audio/mpeg"}, {"icy-name", "Test FM"}};
    live.body = generatedMp3().bytes;
    live.loop = true;
    // Widened before multiplying so that the product cannot overflow int.
    live.burstBytes = qint64(burstSeconds) * kGeneratedMp3BytesPerSecond;
    live.bytesPerSecond = kGeneratedMp3BytesPerSecond;
    return live;
}

}  // namespace orvanta::testing
