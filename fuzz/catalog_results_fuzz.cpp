// filterResults on arbitrary JSON: no crash, and only complete, playable stations, each URL once.

#include <QSet>
#include <cstdint>
#include <cstdlib>

#include "catalog/radio_browser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta;
    // With exceptions off, parse marks malformed JSON as discarded instead of throwing, so such
    // input ends the run quietly.
    const auto value = nlohmann::json::parse(data, data + size, nullptr, false);
    if (value.is_discarded())
        return 0;
    QSet<QString> urls;
    for (const auto& station : RadioBrowser::filterResults(value)) {
        const QString codec = station.codec().toUpper();
        // HLS stations pass with any codec; the rest need one of three, compared in upper case, so
        // "aac+" passes too.
        if (station.stationUuid().isEmpty() || station.name().isEmpty() ||
            station.url().isEmpty() || urls.contains(station.url()) ||
            (!station.hls() && codec != "MP3" && codec != "AAC" && codec != "AAC+"))
            std::abort();
        urls.insert(station.url());
    }
    return 0;
}
