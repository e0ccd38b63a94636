// `search [--country CC] [--tag T] [--offset N] [--catalog-server URL] NAME`: one page of the
// station catalog, filtered as the catalog screen shows it.

#include "catalog/radio_browser.h"
#include "cli/commands.h"
#include "platform/curl_http_client.h"

namespace orvanta::cli {

namespace {

// Lists a catalog entry with a fixed set of keys in this order. A station without a favicon gets
// null there, and one without tags an empty array.
nlohmann::ordered_json stationJson(const CatalogStation& station) {
    nlohmann::ordered_json tags = nlohmann::ordered_json::array();
    for (const auto& tag : station.tags())
        tags.push_back(tag.toStdString());
    return {{"stationUuid", station.stationUuid().toStdString()},
            {"name", station.name().toStdString()},
            {"url", station.url().toStdString()},
            {"codec", station.codec().toStdString()},
            {"bitrate", station.bitrate()},
            {"country", station.country().toStdString()},
            {"tags", tags},
            {"hls", station.hls()},
            {"favicon", station.favicon() ? nlohmann::ordered_json(station.favicon()->toStdString())
                                          : nlohmann::ordered_json(nullptr)}};
}

// Without the option the default CatalogServers are used; with it, the given address is the only
// one.
CatalogServers servers(const std::optional<QString>& server) {
    if (!server)
        return {};
    return CatalogServers::only(QUrl(httpUrl(*server, "--catalog-server"), QUrl::StrictMode));
}

}  // namespace

QCoro::Task<int> searchCommand(Invocation invocation) {
    QStringList& args = invocation.args;
    const auto country = takeOption(args, "--country");
    const auto tag = takeOption(args, "--tag");
    const auto offsetText = takeOption(args, "--offset");
    const int offset = offsetText ? parseInt(*offsetText, "--offset") : 0;
    // Refused before the catalog is asked; without --offset the search starts at 0.
    if (offset < 0)
        throw UsageError("--offset must not be negative");
    const auto catalogServers = servers(takeOption(args, "--catalog-server"));
    // Checked after the options are taken out: "--tag jazz radio" leaves just "radio". A misspelt
    // option stays in the list and fails here as an extra word, and a name with spaces must be
    // quoted.
    if (args.size() != 1)
        throw UsageError("search needs exactly one NAME (\"\" for any)");

    // Declared before the catalog that is given it, so it is destroyed after it.
    SystemClock clock;
    RadioBrowser catalog(std::make_unique<CurlHttpClient>(), clock, catalogServers);
    const CatalogPage page = co_await catalog.search(country, args.first(), offset, tag);
    for (const auto& station : page.stations)
        printJson(stationJson(station));
    // Comes last, after the stations, and is printed for an empty page too, so a reader can tell
    // the end of the output.
    printJson({{"hasMore", page.hasMore}});
    co_return 0;
}

}  // namespace orvanta::cli
