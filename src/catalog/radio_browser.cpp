/*
 * Finds catalog stations and counts clicks by asking mirrors in turn over HTTP. Both requests go
 * through _get, which takes the mirror list from _serverList, tries each host with _fetch and
 * returns the first answer that arrives in time with status 200 and parses as JSON. Discovery
 * itself is a _fetch to the discovery host, and the list it yields is kept in the shared state,
 * where _get moves the mirror that answered to the front. Each coroutine takes its own reference
 * to that state, so a request can outlast the RadioBrowser that started it.
 */
#include "catalog/radio_browser.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

#include "catalog/answer_body.h"
#include "platform/diagnostics.h"
#include "platform/errors.h"

namespace orvanta {

namespace {

using namespace std::chrono_literals;
// Shorter than kHeadTimeout, so a connection that uses all 6 s still leaves 2 s for the head.
constexpr auto kConnectTimeout = 6s;
// Opening the request and receiving the head: one step for the HTTP client, bounded from its
// start (the connection itself is bounded by kConnectTimeout within it).
constexpr auto kHeadTimeout = 8s;
// Covers the whole body, not each chunk. With the head's 8 s, one mirror can hold up a request for
// about 23 s before the next is tried.
constexpr auto kBodyTimeout = 15s;

}  // namespace

// The clock is only referenced, so it must outlive the last running request, which may end after
// the RadioBrowser is gone.
struct RadioBrowser::State {
    std::unique_ptr<HttpClient> client;
    Clock& clock;
    CatalogServers servers;
    std::shared_ptr<QStringList> cachedServers;  // none until discovery found a mirror
};

// Without a discovery host, _serverList builds its list from the single fallback. The authority
// keeps a port given in `url`; the path is dropped.
CatalogServers CatalogServers::only(const QUrl& url) {
    CatalogServers servers;
    servers.scheme = url.scheme();
    servers.discoveryHost.reset();
    servers.fallbacks = {url.authority(QUrl::FullyEncoded)};
    return servers;
}

RadioBrowser::RadioBrowser(std::unique_ptr<HttpClient> client, Clock& clock, CatalogServers servers)
    : _state(
          std::make_shared<State>(State{std::move(client), clock, std::move(servers), nullptr})) {}

RadioBrowser::~RadioBrowser() {
    close();
}

void RadioBrowser::close() {
    _state->client->closeForcibly();
}

// The arguments are values because the coroutine suspends while its caller moves on. Nothing after
// the await touches the object, so a search may outlive it.
QCoro::Task<CatalogPage> RadioBrowser::search(std::optional<QString> countryCode, QString name,
                                              int offset, std::optional<QString> tag) {
    Query query;
    const auto add = [&](const char* key, const QString& value) { query.append({key, value}); };
    if (const QString trimmed = name.trimmed(); !trimmed.isEmpty())
        add("name", trimmed);
    if (countryCode)
        add("countrycode", *countryCode);
    if (tag)
        add("tag", *tag);
    add("hidebroken", "true");
    add("order", "votes");
    add("reverse", "true");
    add("offset", QString::number(offset));
    add("limit", QString::number(kPageSize));

    const nlohmann::json answer =
        co_await _get(_state, QStringLiteral("/json/stations/search"), std::move(query));
    CatalogPage page;
    if (!answer.is_array())
        co_return page;
    page.stations = filterResults(answer);
    // Counts the catalog's hits before filtering: 40 hits with 12 playable ones still mean another
    // page, where counting `stations` would end the paging early.
    page.hasMore = answer.size() >= kPageSize;
    co_return page;
}

void RadioBrowser::countClick(const QString& stationUuid) {
    // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb".
    const QString path =
        QStringLiteral("/json/url/") + QString::fromLatin1(QUrl::toPercentEncoding(stationUuid));
    // State and path are parameters, not captures: captures would die with the temporary lambda at
    // the first suspension, while parameters live in the coroutine frame. Dropping the returned
    // task does not cancel it.
    [](std::shared_ptr<State> state, QString path) -> QCoro::Task<> {
        try {
            co_await _get(std::move(state), std::move(path), {});
        } catch (const std::exception&) {
            // A lost click count costs nothing; each mirror's failure is logged already.
        }
    }(_state, path);
}

QList<CatalogStation> RadioBrowser::filterResults(const nlohmann::json& array) {
    QList<CatalogStation> stations;
    if (!array.is_array())
        return stations;
    QSet<QString> urls;
    for (const auto& element : array) {
        auto station = CatalogStation::fromJson(element);
        if (!station)
            continue;
        const QString codec = station->codec().toUpper();
        // An HLS station passes with any codec. Others need one of these three in either case, so
        // "aac+" passes and an empty codec does not.
        if (!station->hls() && codec != "MP3" && codec != "AAC" && codec != "AAC+")
            continue;
        // URLs are compared as exact text and within this array only, so a station can appear
        // again on a later page. Entries dropped above never reach the set and cannot hide a
        // playable one.
        if (urls.contains(station->url()))
            continue;
        urls.insert(station->url());
        stations.append(std::move(*station));
    }
    return stations;
}

QCoro::Task<std::shared_ptr<QStringList>> RadioBrowser::_serverList(std::shared_ptr<State> state) {
    // A copy: QCoro 0.8 moves from an lvalue given to co_return, which would empty the cache.
    if (state->cachedServers)
        co_return std::shared_ptr<QStringList>(state->cachedServers);
    auto list = std::make_shared<QStringList>();
    if (state->servers.discoveryHost) {
        try {
            QUrl url;
            url.setScheme(state->servers.scheme);
            url.setAuthority(*state->servers.discoveryHost);
            url.setPath(QStringLiteral("/json/servers"));
            const nlohmann::json answer = co_await _fetch(state, url);
            if (answer.is_array()) {
                // The answer names a mirror once per address.
                for (const auto& entry : answer) {
                    if (!entry.is_object())
                        continue;
                    const auto name = entry.find("name");
                    if (name == entry.end() || !name->is_string() ||
                        name->get_ref<const std::string&>().empty())
                        continue;
                    const QString host = QString::fromStdString(name->get<std::string>());
                    if (!list->contains(host))
                        list->append(host);
                }
                // Spreads the load over the discovered mirrors; the fallbacks are appended later
                // and keep their order.
                auto random = QRandomGenerator::securelySeeded();
                std::shuffle(list->begin(), list->end(), random);
            }
        } catch (const std::exception& error) {
            writeDiagnostic(QStringLiteral("[catalog] server list: ") +
                            QString::fromUtf8(error.what()));
            list->clear();
        }
        // An empty list is not cached, so the next request tries discovery again. The cache shares
        // this list object, so the fallbacks appended below and the reordering in _get reach it
        // too.
        if (!list->isEmpty())
            state->cachedServers = list;
    }
    for (const QString& fallback : state->servers.fallbacks) {
        if (!list->contains(fallback))
            list->append(fallback);
    }
    co_return list;
}

QCoro::Task<nlohmann::json> RadioBrowser::_get(std::shared_ptr<State> state, QString path,
                                               Query query) {
    const std::shared_ptr<QStringList> servers = co_await _serverList(state);
    QStringList encodedQuery;
    // Encoded values cannot break up the query: "R&B" is sent as "name=R%26B".
    for (const auto& [name, value] : query)
        encodedQuery.append(name + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));

    std::optional<QString> lastError;
    // Iterates over a snapshot, since this request and others running during the awaits reorder
    // the shared list.
    const QStringList hosts = *servers;
    for (const QString& host : hosts) {
        try {
            QUrl url;
            url.setScheme(state->servers.scheme);
            url.setAuthority(host, QUrl::StrictMode);
            url.setPath(path, QUrl::StrictMode);
            if (!encodedQuery.isEmpty())
                url.setQuery(encodedQuery.join('&'), QUrl::StrictMode);
            // Thrown inside the try, so a malformed name from discovery costs only its own turn.
            if (!url.isValid() || url.host().isEmpty())
                throw std::invalid_argument("not a mirror name: " + host.toStdString());
            nlohmann::json answer = co_await _fetch(state, url);
            // With mirrors a, b, c and an answer from b, the list becomes b, a, c.
            servers->removeAll(host);
            servers->prepend(host);
            co_return answer;
        } catch (const std::exception& error) {
            lastError = QString::fromUtf8(error.what());
            writeDiagnostic(QStringLiteral("[catalog] ") + host + QStringLiteral(": ") +
                            *lastError);
        }
    }
    // Reached when every host failed or the list was empty; earlier failures appear only in the
    // diagnostics.
    throw CatalogUnavailable(lastError.value_or(QStringLiteral("no mirror known")).toStdString());
}

namespace {

// A response with the state that must outlive it, for reads that a time limit abandons; such a
// read stops at its next chunk once `done` is set.
struct Exchange {
    // Holds the state, and so the client, for an abandoned read. Declared before `response`, it is
    // destroyed after it.
    std::shared_ptr<void> owner;
    std::unique_ptr<HttpResponse> response;
    bool done = false;
};

// Sets the flag however _fetch is left, whether by return, error or timeout.
struct EndReadingWhenDone {
    std::shared_ptr<Exchange> exchange;
    ~EndReadingWhenDone() { exchange->done = true; }
};

// `owner` keeps `client` alive while the request runs, also when a time limit abandons it.
QCoro::Task<std::unique_ptr<HttpResponse>> requestHead([[maybe_unused]] std::shared_ptr<void> owner,
                                                       HttpClient& client, HttpRequest request) {
    co_return co_await client.get(std::move(request));
}

// The whole answer, refused as soon as it grows too large or is not UTF-8.
QCoro::Task<QByteArray> readAnswer(std::shared_ptr<Exchange> exchange) {
    AnswerBody body;
    while (!exchange->done) {
        const auto chunk = co_await exchange->response->read();
        if (!chunk)
            break;
        body.append(*chunk);
    }
    co_return body.finish();
}

// The rest of an error page, read so the connection stays reusable, up to the answer limit.
QCoro::Task<> discardRest(std::shared_ptr<Exchange> exchange) {
    qsizetype received = 0;
    // The limit is tested before each read, so the total can pass it by one chunk; nothing is
    // stored.
    while (!exchange->done && received <= AnswerBody::kLimit) {
        const auto chunk = co_await exchange->response->read();
        if (!chunk)
            break;
        received += chunk->size();
    }
}

}  // namespace

QCoro::Task<nlohmann::json> RadioBrowser::_fetch(std::shared_ptr<State> state, QUrl url) {
    HttpRequest request;
    request.url = url;
    request.headers = {{"user-agent", kUserAgent}};
    request.connectTimeout = kConnectTimeout;
    auto exchange = std::make_shared<Exchange>();
    exchange->owner = state;
    EndReadingWhenDone endReading{exchange};
    exchange->response = co_await withTimeout(state->clock, kHeadTimeout,
                                              requestHead(state, *state->client, request));
    const int status = exchange->response->status();
    if (status != 200) {
        // Within the body's time limit, so a page that never ends does not hold up the next
        // mirror.
        try {
            co_await withTimeout(state->clock, kBodyTimeout, discardRest(exchange));
        } catch (const std::exception&) {
        }
        // A failed or timed-out discard is swallowed above, so the status is the error that _get
        // records.
        throw HttpError::status(status);
    }
    const QByteArray body = co_await withTimeout(state->clock, kBodyTimeout, readAnswer(exchange));
    // Malformed or empty JSON throws here, which _get treats like any other mirror failure.
    co_return nlohmann::json::parse(body.constBegin(), body.constEnd());
}

}  // namespace orvanta
