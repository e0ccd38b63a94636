#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "catalog/catalog_station.h"
#include "platform/clock.h"
#include "platform/http_client.h"

namespace orvanta {

// One page of search hits that this player can play, in the catalog's order.
struct CatalogPage {
    QList<CatalogStation> stations;
    bool hasMore = false;  // the catalog gave a full page, so another may follow
};

// No mirror answered; carries the description of the last mirror's error.
class CatalogUnavailable : public std::runtime_error {
public:
    explicit CatalogUnavailable(const std::string& lastError)
        : std::runtime_error("Catalog unavailable: " + lastError) {}
};

// Where the catalog's mirrors are found. Entries are host names, optionally with a port.
struct CatalogServers {
    QString scheme = QStringLiteral("https");
    // Answers "/json/servers" with the names of the mirrors; none skips discovery.
    std::optional<QString> discoveryHost = QStringLiteral("all.api.radio-browser.info");
    // Tried after the discovered mirrors, in this order, or alone when discovery found none.
    QStringList fallbacks = {QStringLiteral("de2.api.radio-browser.info"),
                             QStringLiteral("fi1.api.radio-browser.info"),
                             QStringLiteral("de1.api.radio-browser.info")};

    // Only the server of `url` (its scheme and authority): for tests and private mirrors.
    static CatalogServers only(const QUrl& url);
};

// The client of the public station catalog, served by several mirrors with the same interface.
// A request goes to one mirror after another until one answers; the mirror that answered is
// tried first next time. Requests may run concurrently; they share the client and the cached
// mirror list, which only _get reorders.
class RadioBrowser {
public:
    // The service's domain for the credit line.
    static constexpr const char* kCreditDomain = "radio-browser.info";
    static constexpr int kPageSize = 40;

    // Takes the HTTP client; every request is bounded by `clock`.
    RadioBrowser(std::unique_ptr<HttpClient> client, Clock& clock, CatalogServers servers = {});
    ~RadioBrowser();
    RadioBrowser(const RadioBrowser&) = delete;
    RadioBrowser& operator=(const RadioBrowser&) = delete;

    // Stations by name (and country code and tag when given), most votes first, the page
    // starting at `offset`. Throws CatalogUnavailable.
    QCoro::Task<CatalogPage> search(std::optional<QString> countryCode, QString name, int offset,
                                    std::optional<QString> tag);
    // Tells the catalog that the station was used; runs in the background, outcome ignored.
    void countClick(const QString& stationUuid);
    // Closes the HTTP client with its connections; requests in progress fail.
    void close();

    // The playable stations of a search answer, first occurrence of each URL kept.
    static QList<CatalogStation> filterResults(const nlohmann::json& array);

    using Query = QList<std::pair<QString, QString>>;

private:
    struct State;
    // All requests hold the state, so a request still running when the client is destroyed
    // (a click count) finds it alive.
    static QCoro::Task<std::shared_ptr<QStringList>> _serverList(std::shared_ptr<State> state);
    static QCoro::Task<nlohmann::json> _get(std::shared_ptr<State> state, QString path,
                                            Query query);
    static QCoro::Task<nlohmann::json> _fetch(std::shared_ptr<State> state, QUrl url);

    std::shared_ptr<State> _state;
};

}  // namespace orvanta
