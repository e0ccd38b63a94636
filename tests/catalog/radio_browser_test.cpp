// The catalog client with the real HTTP client against local mirrors.

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <memory>

#include "catalog/radio_browser.h"
#include "platform/curl_http_client.h"
#include "support/diagnostic_capture.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/test_station.h"

using namespace orvanta;
using namespace orvanta::testing;
using nlohmann::json;

namespace {

// The path without its query; requestCount() finds searches by it although their targets carry
// parameters.
constexpr const char* kSearch = "/json/stations/search";

// Builds an answer of `count` entries, of which the first `playable` are MP3 and the rest OGG
// without HLS, which the client filters out. Each has its own URL, so none is lost as a duplicate:
// stations(40, 30) sends 40 entries and yields 30 stations.
QByteArray stations(int count, int playable) {
    json array = json::array();
    for (int i = 0; i < count; ++i) {
        array.push_back({{"stationuuid", "id-" + std::to_string(i)},
                         {"name", "Station " + std::to_string(i)},
                         {"url", "http://radio.example/" + std::to_string(i)},
                         {"codec", i < playable ? "MP3" : "OGG"},
                         {"hls", 0}});
    }
    return QByteArray::fromStdString(array.dump());
}

Route jsonRoute(QByteArray body) {
    return Route{.headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

Route unavailable() {
    return Route{.statusLine = "HTTP/1.1 503 Service Unavailable", .body = "busy"};
}

// Host and port as both the server lists and the log lines write them, so tests can build either
// from a mirror.
QString authority(const TestStation& station) {
    return QStringLiteral("127.0.0.1:%1").arg(station.port());
}

// Five local mirrors and a discovery server stand in for the catalog service. A test sets the
// routes, builds a client over some of these servers, runs searches and then reads the log and the
// request counts. The client is a local of the test, so it is gone before the clock it was given.
class RadioBrowserTest : public ::testing::Test {
protected:
    RadioBrowserTest() {
        for (auto& mirror : _mirrors)
            mirror = std::make_unique<TestStation>();
    }

    // Discovery names mirrors 0 to 2 (each twice, as the service names a mirror once per
    // address); mirrors 3 and 4 are the fallbacks.
    CatalogServers servers() {
        json names = json::array();
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 3; ++i)
                names.push_back(
                    {{"name", authority(*_mirrors[i]).toStdString()}, {"ip", "127.0.0.1"}});
        // Installs a working discovery route over whatever was set before. A test that wants
        // discovery to fail must therefore set its own route after this call.
        _discovery.setRoute("/json/servers", jsonRoute(QByteArray::fromStdString(names.dump())));
        return CatalogServers{
            "http", authority(_discovery), {authority(*_mirrors[3]), authority(*_mirrors[4])}};
    }

    std::unique_ptr<RadioBrowser> client(CatalogServers servers) {
        return std::make_unique<RadioBrowser>(std::make_unique<CurlHttpClient>(), _clock,
                                              std::move(servers));
    }

    int searches(int mirror) const { return _mirrors[mirror]->requestCount(kSearch); }
    // The mirrors in the order the log names them.
    QList<int> tried() const {
        // A mirror that answers properly leaves no line, so this lists the failed attempts only.
        // An empty list after a search means that the first mirror asked has answered.
        QList<int> order;
        for (const auto& line : _log.startingWith("[catalog] 127.0.0.1:"))
            for (int i = 0; i < 5; ++i)
                if (line.startsWith("[catalog] " + authority(*_mirrors[i]) + ":"))
                    order.append(i);
        return order;
    }

    ManualClock _clock;
    DiagnosticCapture _log;
    TestStation _discovery;
    std::array<std::unique_ptr<TestStation>, 5> _mirrors;
};

TEST_F(RadioBrowserTest,
       TriesDiscoveredMirrorsInRandomOrderThenFallbacksAndPrefersTheOneThatAnswered) {
    // Four mirrors fail in three ways, by status, by syntax and by encoding, so the search has to
    // walk through all of them to reach mirror 4.
    _mirrors[0]->setRoute(kSearch, unavailable());
    _mirrors[1]->setRoute(kSearch, jsonRoute("not json"));
    _mirrors[2]->setRoute(kSearch, jsonRoute("[{\"name\": \"\xff\"}]"));  // not UTF-8
    _mirrors[3]->setRoute(kSearch, unavailable());
    _mirrors[4]->setRoute(kSearch, jsonRoute(stations(3, 3)));
    auto catalog = client(servers());

    const CatalogPage first = runTask(catalog->search({}, "x", 0, {}));
    EXPECT_EQ(first.stations.size(), 3);
    const QList<int> order = tried();
    ASSERT_EQ(order.size(), 4) << _log.lines().join('\n').toStdString();
    // The order of the discovered mirrors is random, so they are compared as a set; the fallback
    // must come after them.
    EXPECT_EQ(QSet<int>(order.begin(), order.begin() + 3), (QSet<int>{0, 1, 2}));
    EXPECT_EQ(order[3], 3);
    EXPECT_TRUE(_log.lines().contains("[catalog] " + authority(*_mirrors[3]) + ": HTTP 503"));

    // tried() reads the whole log, so it is cleared before each search that is judged on its own.
    _log.clear();
    runTask(catalog->search({}, "x", 0, {}));
    EXPECT_EQ(tried(), QList<int>{});  // mirror 4 answered first
    EXPECT_EQ(searches(4), 2);
    EXPECT_EQ(_discovery.requestCount("/json/servers"), 1);  // the list is cached

    // Once mirror 4 fails, the rotation goes on and the next mirror that answers moves up.
    _mirrors[4]->setRoute(kSearch, unavailable());
    // Mirror 0 is now the only one that answers, so it is the one that must move to the front.
    _mirrors[0]->setRoute(kSearch, jsonRoute(stations(1, 1)));
    _log.clear();
    runTask(catalog->search({}, "x", 0, {}));
    ASSERT_FALSE(tried().isEmpty());
    // The preferred mirror is still asked first; how many others fail before mirror 0 depends on
    // the random order.
    EXPECT_EQ(tried().first(), 4);
    _log.clear();
    runTask(catalog->search({}, "x", 0, {}));
    // No failure logged: mirror 0 was asked first this time.
    EXPECT_EQ(tried(), QList<int>{});
}

TEST_F(RadioBrowserTest, FailedDiscoveryFallsBackAndIsRetriedOnEveryRequest) {
    CatalogServers config = servers();
    // After servers(), which would otherwise put the working list back.
    _discovery.setRoute("/json/servers", unavailable());
    _mirrors[3]->setRoute(kSearch, unavailable());
    _mirrors[4]->setRoute(kSearch, jsonRoute(stations(2, 2)));
    auto catalog = client(config);

    EXPECT_EQ(runTask(catalog->search({}, "x", 0, {})).stations.size(), 2);
    EXPECT_EQ(runTask(catalog->search({}, "x", 0, {})).stations.size(), 2);
    // One request per search: a failed discovery is not remembered, unlike the list that a good
    // one returns.
    EXPECT_EQ(_discovery.requestCount("/json/servers"), 2);
    EXPECT_EQ(_log.startingWith("[catalog] server list: "),
              QStringList(2, "[catalog] server list: HTTP 503"));
    // Mirror 4 answered the first search, yet the second starts with mirror 3 again. Without a
    // discovered list, no preference is kept.
    EXPECT_EQ(tried(), (QList<int>{3, 3}));  // fixed order each time: nothing cached
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(searches(i), 0);
}

TEST_F(RadioBrowserTest, NoMirrorAnswering) {
    _discovery.setRoute("/json/servers", jsonRoute("{\"not\": \"a list\"}"));
    _mirrors[3]->setRoute(kSearch, unavailable());
    _mirrors[4]->setRoute(kSearch, unavailable());
    auto catalog = client(servers());
    // Set again because servers() has just replaced the route.
    _discovery.setRoute("/json/servers", jsonRoute("{\"not\": \"a list\"}"));
    try {
        runTask(catalog->search({}, "x", 0, {}));
        FAIL() << "no CatalogUnavailable";
    } catch (const CatalogUnavailable& error) {
        // The message ends with the reason a mirror gave, here the same for both.
        EXPECT_STREQ(error.what(), "Catalog unavailable: HTTP 503");
    }
    EXPECT_TRUE(_log.startingWith("[catalog] server list").isEmpty());  // an answer, not a failure
    EXPECT_EQ(tried(), (QList<int>{3, 4}));
}

TEST_F(RadioBrowserTest, StalledMirrorsAreGivenUpOnTheClock) {
    // Accepts the request and stays silent, so only the client's own time limit can end the wait.
    _mirrors[3]->setRoute(kSearch, Route{.blackHole = true});
    // An error page that never ends: its rest is read for at most the body's limit.
    _mirrors[4]->setRoute(kSearch, Route{.statusLine = "HTTP/1.1 503 Service Unavailable",
                                         .body = "busy ",
                                         .loop = true,
                                         .bytesPerSecond = 2000});
    _mirrors[0]->setRoute(kSearch, jsonRoute(stations(1, 1)));
    // Without a discovery server the listed mirrors are asked in exactly this order, which the
    // steps below rely on.
    auto catalog = client(CatalogServers{
        "http",
        std::nullopt,
        {authority(*_mirrors[3]), authority(*_mirrors[4]), authority(*_mirrors[0])}});
    std::optional<CatalogPage> page;
    // The search has to run while the test moves the clock, so it is a task of its own. The lambda
    // takes its objects as parameters because captures would die with the temporary lambda, while
    // the coroutine still runs.
    auto search = [](RadioBrowser& catalog, std::optional<CatalogPage>& page) -> QCoro::Task<> {
        page = co_await catalog.search({}, "x", 0, {});
    }(*catalog, page);
    // Runs the event loop in real time until the mirror has seen a search. Only then is it certain
    // that the attempt is under way and the clock may be moved.
    const auto waitFor = [](TestStation& mirror) {
        runTask([](TestStation& mirror) -> QCoro::Task<> {
            while (mirror.requestCount(kSearch) == 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }(mirror));
    };
    waitFor(*_mirrors[3]);
    // One millisecond short of the 8 s limit the next mirror must not have been asked; the next
    // step completes the limit.
    _clock.advance(std::chrono::milliseconds(7999));
    EXPECT_EQ(searches(4), 0);
    _clock.advance(std::chrono::milliseconds(1));
    waitFor(*_mirrors[4]);
    // The rest of the error page is given up within its 15 s; then the last mirror answers.
    for (int second = 0; second < 30 && !page; ++second) {
        // The pause gives the sockets real time to deliver, then the manual clock jumps a second.
        // The 30 turns bound the loop if no page ever comes.
        runTask(QCoro::sleepFor(std::chrono::milliseconds(10)));
        _clock.advance(std::chrono::seconds(1));
    }
    // Ends the task before `page` and `catalog`, to which it holds references, go out of scope.
    runTask(std::move(search));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->stations.size(), 1);
    EXPECT_EQ(_log.lines(), (QStringList{"[catalog] " + authority(*_mirrors[3]) + ": timeout",
                                         "[catalog] " + authority(*_mirrors[4]) + ": HTTP 503"}));
}

// A body that never ends, paced so that a client holding all of it fails the test by its
// time limit long before memory runs short.
Route endless(QByteArray statusLine, QByteArray start, qint64 bytesPerSecond = 8 << 20) {
    // Blanks are legal between JSON values, so the padding itself is no syntax error. At the
    // default pace of 8 MiB/s the 2 MiB limit is reached in about a quarter of a second.
    return Route{.statusLine = std::move(statusLine),
                 .headers = {{"Content-Type", "application/json"}},
                 .body = start + QByteArray(64 * 1024, ' '),
                 .loop = true,
                 .bytesPerSecond = bytesPerSecond};
}

TEST_F(RadioBrowserTest, OversizedOrMalformedAnswerFailsItsMirrorAsItArrives) {
    struct Case {
        const char* what;
        Route route;
        QString error;
    };
    const Case cases[] = {
        {"endless answer", endless("HTTP/1.1 200 OK", "[{\"a\":1},"), "answer over 2 MiB"},
        // At this pace 2 MiB take half a minute: the bad byte must fail the answer at once.
        {"bad UTF-8 first", endless("HTTP/1.1 200 OK", "[{\"name\": \"\xff", 64 * 1024),
         "malformed UTF-8 in the answer"},
        {"endless error page", endless("HTTP/1.1 503 Service Unavailable", "busy "), "HTTP 503"},
    };
    // Each case gets a new client, so a mirror preferred in one case cannot change the order in
    // the next.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        _log.clear();
        _mirrors[0]->setRoute(kSearch, test.route);
        _mirrors[1]->setRoute(kSearch, jsonRoute(stations(1, 1)));
        auto catalog = client(CatalogServers{
            "http", std::nullopt, {authority(*_mirrors[0]), authority(*_mirrors[1])}});
        EXPECT_EQ(runTask(catalog->search({}, "x", 0, {})).stations.size(), 1);
        // Exactly one line: mirror 0 failed once for the expected reason, and mirror 1 answered at
        // once.
        EXPECT_EQ(_log.lines(),
                  QStringList{"[catalog] " + authority(*_mirrors[0]) + ": " + test.error});
    }
}

TEST_F(RadioBrowserTest, EndlessMirrorListFailsDiscovery) {
    CatalogServers config = servers();
    _discovery.setRoute("/json/servers", endless("HTTP/1.1 200 OK", "[{\"name\": \"a\"},"));
    _mirrors[3]->setRoute(kSearch, jsonRoute(stations(1, 1)));
    auto catalog = client(config);
    EXPECT_EQ(runTask(catalog->search({}, "x", 0, {})).stations.size(), 1);
    // The server list has the same size limit as a search answer. The single line also shows that
    // the first fallback then answered.
    EXPECT_EQ(_log.lines(), QStringList{"[catalog] server list: answer over 2 MiB"});
}

TEST_F(RadioBrowserTest, PagesAndQueryParameters) {
    auto catalog = client(CatalogServers::only(QUrl("http://" + authority(*_mirrors[0]))));
    _mirrors[0]->setRoute(kSearch, jsonRoute(stations(40, 30)));
    const CatalogPage full =
        runTask(catalog->search(QString("BA"), " rock radio ", 40, QString("pop")));
    // `hasMore` follows the 40 entries received, a full page, and not the 30 left after filtering.
    // Otherwise paging would stop at any page with an unplayable station.
    EXPECT_EQ(full.stations.size(), 30);
    EXPECT_TRUE(full.hasMore);
    // The text is trimmed before it is encoded.
    EXPECT_EQ(_mirrors[0]->requests().last().target,
              "/json/stations/search?name=rock%20radio&countrycode=BA&tag=pop&hidebroken=true"
              "&order=votes&reverse=true&offset=40&limit=40");

    // One entry short of the limit of 40, so this is the last page although every station is
    // playable. The blank text and the missing country and tag leave their parameters out of the
    // query.
    _mirrors[0]->setRoute(kSearch, jsonRoute(stations(39, 39)));
    const CatalogPage last = runTask(catalog->search({}, "   ", 80, {}));
    EXPECT_EQ(last.stations.size(), 39);
    EXPECT_FALSE(last.hasMore);
    EXPECT_EQ(_mirrors[0]->requests().last().target,
              "/json/stations/search?hidebroken=true&order=votes&reverse=true&offset=80&limit=40");
    EXPECT_EQ(_mirrors[0]->requests().last().header("User-Agent"), QByteArray("Orvanta/1.0.0"));

    // Valid JSON of the wrong shape counts as an empty last page, not as a failed mirror.
    _mirrors[0]->setRoute(kSearch, jsonRoute("{\"error\": 1}"));
    const CatalogPage odd = runTask(catalog->search({}, "a&b=c+d", 0, {}));
    EXPECT_TRUE(odd.stations.isEmpty());
    EXPECT_FALSE(odd.hasMore);
    // Unencoded, & and = would split the text into further parameters and + could be read as a
    // blank.
    EXPECT_TRUE(_mirrors[0]->requests().last().target.startsWith(
        "/json/stations/search?name=a%26b%3Dc%2Bd&"));
}

TEST_F(RadioBrowserTest, ClickCountRunsInTheBackgroundAndNeverFails) {
    auto catalog = client(CatalogServers::only(QUrl("http://" + authority(*_mirrors[0]))));
    _mirrors[0]->setRoute("/json/url/a b/c", jsonRoute("{\"ok\": true}"));
    // The call returns before the request is done, so the loop below waits until the mirror has
    // seen both.
    catalog->countClick("a b/c");
    catalog->countClick("missing");  // 404: ignored
    runTask([](TestStation& mirror) -> QCoro::Task<> {
        while (mirror.requests().size() < 2)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }(*_mirrors[0]));
    QList<QByteArray> targets;
    for (const auto& request : _mirrors[0]->requests())
        targets.append(request.target);
    // The slash is encoded as well, so that an id stays one segment of the path.
    EXPECT_TRUE(targets.contains("/json/url/a%20b%2Fc"));
    EXPECT_TRUE(targets.contains("/json/url/missing"));

    // A click count still running when the client goes ends with it.
    _mirrors[0]->setRoute("/json/url/slow", Route{.blackHole = true});
    catalog->countClick("slow");
    // Destroys the client with the request possibly still open; the short run of the event loop
    // after it gives a late callback the chance to show up.
    catalog.reset();
    runTask(QCoro::sleepFor(std::chrono::milliseconds(20)));
}

}  // namespace
