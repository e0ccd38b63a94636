// playlistLinks, playlistTitle and importPlan on arbitrary text: no crash, only http and https
// links, a title that is trimmed and not empty, and every entry either a candidate or refused.

#include <QString>
#include <cstdint>
#include <cstdlib>

#include "stations/playlist.h"
#include "stations/station_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QUrl& link : playlistLinks(text, QUrl("http://127.0.0.1:8000/list/x.pls"))) {
        if (link.scheme() != QLatin1String("http") && link.scheme() != QLatin1String("https"))
            std::abort();
    }
    if (const auto title = playlistTitle(text);
        title && (title->isEmpty() || *title != title->trimmed()))
        std::abort();
    const ImportPlan plan = importPlan(text);
    if (plan.candidates.size() + plan.refused.size() != playlistEntries(text).size())
        std::abort();
    for (const auto& candidate : plan.candidates)
        if (!candidate.url.startsWith(QLatin1String("http")) ||
            (candidate.name && candidate.name->isEmpty()))
            std::abort();
    return 0;
}
