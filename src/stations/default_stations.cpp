#include "stations/default_stations.h"

namespace orvanta {

QList<Station> defaultStations() {
    return {
        {"naxi-exyu", "Naxi Ex Yu", "https://naxidigital-exyu128ssl.streaming.rs:8242/;stream.nsv"},
        // Only the HLS playlist of this station is public; it plays through the player directly.
        {"radio-gorazde", QString::fromUtf8("Radio Goražde"),
         "https://webtvstream.bhtelecom.ba/radio_gorazde.m3u8", true},
        {"radio-stari-grad", "Radio Stari Grad",
         "https://stream.rsgmedia.ba/listen/radio_stari_grad/radio.mp3"},
        {"radio-bir", "Radio BIR", "http://188.40.62.20:8090/"},
        {"bh-radio-1", "BH Radio 1", "https://webtvstream.bhtelecom.ba/bh_radio1.m3u8", true},
    };
}

}  // namespace orvanta
