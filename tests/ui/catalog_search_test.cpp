// The catalog page's logic over the scripted HTTP transport on the manual clock: the catalog
// client and the link checks are the real ones.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QTemporaryDir>

#include "language.h"
#include "stations/station_store.h"
#include "support/diagnostic_capture.h"
#include "support/fake_http_client.h"
#include "support/files.h"
#include "support/manual_clock.h"
#include "support/media_fixtures.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "ui/catalog/catalog_search.h"
#include "ui/shared/link_problem_text.h"

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// The client is given only this server, so each catalog request in these tests starts with this
// address.
const QString kCatalog = QStringLiteral("http://catalog.test");

// The search request for the filters before "hidebroken" ("countrycode=BA", "name=x&tag=pop").
QUrl searchUrl(const QString& filters, int offset = 0) {
    // The tests compare requests as text, so the order of the parameters matters. "countrycode=BA"
    // with offset 40 gives
    // "countrycode=BA&hidebroken=true&order=votes&reverse=true&offset=40&limit=40", and empty
    // filters must not leave a leading '&'.
    QString query = filters.isEmpty() ? QString() : filters + '&';
    query +=
        QStringLiteral("hidebroken=true&order=votes&reverse=true&offset=%1&limit=40").arg(offset);
    return QUrl(kCatalog + "/json/stations/search?" + query);
}

// A catalog entry of an MP3 station at "http://radio.example/ID".
json entry(const std::string& id, json extra = json::object()) {
    json station = {
        {"stationuuid", id}, {"name", "Station " + id}, {"url", "http://radio.example/" + id},
        {"codec", "MP3"},    {"bitrate", 128},          {"countrycode", "BA"},
        {"hls", 0}};
    // Fields in `extra` replace the defaults or are added to them. The defaults describe a station
    // that the client accepts, so a test names only what differs, such as {{"codec", "OGG"}}.
    station.update(extra);
    return station;
}

// Entries "first" .. "first + count - 1".
json entries(int first, int count) {
    // The number becomes the id, so each entry has its own URL and none is dropped as a repeat.
    json array = json::array();
    for (int i = first; i < first + count; ++i)
        array.push_back(entry(std::to_string(i)));
    return array;
}

FakeAnswer answer(const json& array) {
    return FakeAnswer::body(200, {QByteArray::fromStdString(array.dump())},
                            {{"content-type", "application/json"}});
}

FakeAnswer mp3Stream() {
    // Real audio is sent because the link check here is the real one and has to recognise the
    // stream.
    return FakeAnswer::body(200, {fixtureBytes("mpeg1_l3_128k_44100.mp3")},
                            {{"content-type", "audio/mpeg"}});
}

class CatalogSearchTest : public BothLanguagesTest {
protected:
    // Only the store is set up here. The page searches as soon as it opens, so a test scripts its
    // answers first and then calls open().
    CatalogSearchTest() {
        writeBytes(QDir(_dir.path()).filePath("stations.json"),
                   R"({"stations": [], "last": null})");
        _store = runTask(StationStore::open(_dir.path(), *_clock));
    }

    ~CatalogSearchTest() override {
        // The tester watches the model that belongs to the search, and the search uses the store.
        // They go in that order, and the store's last save finishes before its folder is removed.
        _tester.reset();
        _search.reset();
        runTask(_store->saved());
    }

    // Opens the page, which searches at once.
    CatalogSearch& open() {
        auto catalog = std::make_unique<RadioBrowser>(_http.factory()(), *_clock,
                                                      CatalogServers::only(QUrl(kCatalog)));
        _search = std::make_unique<CatalogSearch>(
            *_store, std::move(catalog),
            [this](QString link) {
                // Link checks use the same scripted transport as the catalog, so the stations' own
                // URLs need scripted answers too.
                return checkLink(std::move(link), LinkCheckContext{*_clock, _http.factory()});
            },
            *_clock);
        // The tester follows the model's signals during each test and aborts when they do not
        // match its rows.
        _tester = std::make_unique<QAbstractItemModelTester>(
            _search->results(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // This runs the first search. A scripted full answer has filled the list when open()
        // returns, while FakeAnswer::open() leaves the page loading.
        ManualClock::drain();
        return *_search;
    }

    void script(const QUrl& url, FakeAnswer reply) { _http.script(url, std::move(reply)); }

    // The URLs requested so far, oldest first.
    QStringList requested() const {
        // Searches, link checks and click counts share this list. Index 0 is the search made on
        // opening, which is why tests often start from mid(1).
        QStringList urls;
        for (const auto& exchange : _http.exchanges())
            urls << exchange->request.url.toString();
        return urls;
    }

    QStringList shownNames() const {
        QStringList names;
        for (const auto& station : _search->results()->stations())
            names << station.name();
        return names;
    }

    QVariant tile(int row, CatalogResults::Role role) const {
        // Tiles are read through data(), the way a view reads them.
        const CatalogResults& results = *_search->results();
        return results.data(results.index(row), role);
    }

    // The selected chip's label in each row.
    std::pair<QString, QString> selectedChips() const {
        // A row without a selected chip gives an empty label, which fails the comparison.
        const auto selected = [](const QVariantList& row) {
            for (const auto& chip : row)
                if (chip.toMap()["selected"].toBool())
                    return chip.toMap()["label"].toString();
            return QString();
        };
        return {selected(_search->countryChips()), selected(_search->tagChips())};
    }

    // The clock must be declared before the transport, whose initialiser uses it.
    std::shared_ptr<ManualClock> _clock = std::make_shared<ManualClock>();
    FakeHttp _http{_clock};
    DiagnosticCapture _log;
    QTemporaryDir _dir;
    std::unique_ptr<StationStore> _store;
    std::unique_ptr<CatalogSearch> _search;
    std::unique_ptr<QAbstractItemModelTester> _tester;
};

TEST_F(CatalogSearchTest, OpeningListsTheMostVotedStationsOfBosniaAndHerzegovina) {
    // The middle one of three entries becomes one the client drops, so "Station 0" and "Station 2"
    // must move together without a gap.
    json first = entries(0, 3);
    first[1] = entry("1", {{"codec", "OGG"}});  // dropped by the client's filter
    script(searchUrl("countrycode=BA"), FakeAnswer::open());
    CatalogSearch& search = open();
    EXPECT_TRUE(search.loading());
    EXPECT_EQ(search.results()->count(), 0);

    _http.last()->push(QByteArray::fromStdString(first.dump()));
    _http.last()->end();
    ManualClock::drain();
    EXPECT_FALSE(search.loading());
    EXPECT_FALSE(search.failed());
    // Three entries are fewer than the 40 asked for, so this was the last page.
    EXPECT_FALSE(search.hasMore());
    EXPECT_EQ(shownNames(), (QStringList{"Station 0", "Station 2"}));
    EXPECT_EQ(tile(0, CatalogResults::SubtitleRole), "BA · MP3 128 kbps");
    EXPECT_EQ(tile(0, CatalogResults::StateRole), "none");
    EXPECT_EQ(requested(), QStringList{searchUrl("countrycode=BA").toString()});
    EXPECT_EQ(selectedChips(), std::pair(QString("Bosnia and Herzegovina"), QString("All genres")));

    useLanguage("bs");
    EXPECT_EQ(selectedChips(), std::pair(QString("BiH"), QString("Svi žanrovi")));
}

TEST_F(CatalogSearchTest, ChipRowsInTheirOrderAndTappingTheSelectedOneDoesNothing) {
    CatalogSearch& search = open();
    QStringList countries, tags;
    for (const auto& chip : search.countryChips())
        countries << chip.toMap()["value"].toString() + "=" + chip.toMap()["label"].toString();
    for (const auto& chip : search.tagChips())
        tags << chip.toMap()["value"].toString();
    EXPECT_EQ(countries, (QStringList{"=All countries", "BA=Bosnia and Herzegovina", "RS=Serbia",
                                      "HR=Croatia", "ME=Montenegro"}));
    EXPECT_EQ(tags, (QStringList{"", "folk", "pop", "rock", "news", "jazz", "classical",
                                 "electronic", "religion"}));

    // "BA" and the empty tag are selected from the start, so choosing them again sends nothing and
    // the count stays at the first search.
    search.chooseCountry("BA");
    search.chooseTag("");
    EXPECT_EQ(_http.exchanges().size(), 1u);
    search.chooseTag("religion");
    ManualClock::drain();
    EXPECT_EQ(requested().last(), searchUrl("countrycode=BA&tag=religion").toString());
    // The request carries the value "religion" while the chip shows its own label.
    EXPECT_EQ(selectedChips().second, "Religious");
}

TEST_F(CatalogSearchTest, TypingSearchesOnce500MsAfterTheLastKey) {
    CatalogSearch& search = open();
    for (const char* text : {"r", "ro", "roc"}) {
        // Each key comes 300 ms after the one before, which is less than the delay, so "r" and
        // "ro" are never searched. After "roc" the clock moves 300 + 199 = 499 ms without a
        // request, and one more millisecond sends it.
        search.setQuery(text);
        _clock->advance(300ms);
    }
    _clock->advance(199ms);
    EXPECT_EQ(_http.exchanges().size(), 1u);  // the page's first search
    _clock->advance(1ms);
    EXPECT_EQ(requested().mid(1), QStringList{searchUrl("name=roc&countrycode=BA").toString()});

    // Enter and a chip search at once and take the pending search with them.
    search.setQuery("rock");
    search.searchNow();
    search.setQuery("rocks");
    search.chooseCountry("");
    // A delayed search left over from "rock" or "rocks" would run within this second and show up
    // as a third request.
    _clock->advance(1s);
    EXPECT_EQ(requested().mid(2), (QStringList{searchUrl("name=rock&countrycode=BA").toString(),
                                               searchUrl("name=rocks").toString()}));
    // Clearing searches at once as well. The country was dropped before, so no filter is left in
    // the request.
    search.clear();
    ManualClock::drain();
    EXPECT_EQ(search.query(), "");
    EXPECT_EQ(requested().last(), searchUrl("").toString());
}

TEST_F(CatalogSearchTest, OnlyTheLatestSearchFillsTheList) {
    script(searchUrl("countrycode=BA"), FakeAnswer::open());
    script(searchUrl("countrycode=HR"), answer(json::array({entry("hr")})));
    CatalogSearch& search = open();
    // The open exchange is kept here, because last() means the Croatian one after the next search.
    const auto bosnian = _http.last();
    search.chooseCountry("HR");
    ManualClock::drain();
    EXPECT_EQ(shownNames(), QStringList{"Station hr"});

    // The older search answers after the newer one has filled the list. Its station must not
    // replace or join what is shown.
    bosnian->push(QByteArray::fromStdString(json::array({entry("ba")}).dump()));
    bosnian->end();
    ManualClock::drain();
    EXPECT_EQ(shownNames(), QStringList{"Station hr"});
    EXPECT_FALSE(search.loading());
}

TEST_F(CatalogSearchTest, NoHitsOfferAllCountriesAndThatSearchDropsTheCountry) {
    script(searchUrl("countrycode=BA"), answer(json::array()));
    CatalogSearch& search = open();
    search.chooseCountry("ME");
    // Nothing is scripted for this URL yet, so the request stays unanswered until the clock passes
    // the client's time limit.
    _clock->advance(8s);  // the catalog does not answer for Montenegro
    EXPECT_TRUE(search.failed());
    // The only station sent has a format the client drops. An answer that is empty after filtering
    // counts as no hits, not as a failure.
    script(searchUrl("countrycode=ME"), answer(json::array({entry("1", {{"codec", "OGG"}})})));
    search.retry();
    ManualClock::drain();
    // Empty and not failed: the page offers "Search all countries" while a country is chosen.
    EXPECT_EQ(search.results()->count(), 0);
    EXPECT_FALSE(search.failed());
    EXPECT_EQ(search.country(), "ME");

    script(searchUrl(""), answer(json::array({entry("any")})));
    // An empty value means all countries, so the request leaves out the country parameter
    // altogether.
    search.chooseCountry("");
    ManualClock::drain();
    EXPECT_EQ(search.country(), "");
    EXPECT_EQ(selectedChips().first, "All countries");
    EXPECT_EQ(shownNames(), QStringList{"Station any"});
}

TEST_F(CatalogSearchTest, NextPagesDropRepeatedUrlsAndAFailedOneKeepsTheTiles) {
    script(searchUrl("countrycode=BA"), answer(entries(0, 40)));
    json second = entries(40, 40);
    // The entry has a new id and name but the URL of station 7 from the first page, so it is the
    // URL that decides what counts as a repeat.
    second[0] = entry("again", {{"url", "http://radio.example/7"}});  // already shown
    // Two answers for one URL are used in the order they were scripted: the open one for the
    // attempt that fails, the full one for the retry.
    script(searchUrl("countrycode=BA", 40), FakeAnswer::open());
    script(searchUrl("countrycode=BA", 40), answer(second));
    // The third page starts at 80 although only 79 tiles are shown by then. The offset counts the
    // entries the catalog sent, including the repeated one, and would otherwise fetch an entry
    // twice.
    script(searchUrl("countrycode=BA", 80), answer(entries(80, 1)));
    CatalogSearch& search = open();
    ASSERT_TRUE(search.hasMore());

    search.showMore();
    EXPECT_TRUE(search.loading());
    // A second call while the page loads must not send another request. The total at the end of
    // the test would show it.
    search.showMore();  // the footer shows progress meanwhile
    ManualClock::drain();
    _http.last()->fail("network is down");
    ManualClock::drain();
    EXPECT_TRUE(search.failed());
    EXPECT_FALSE(search.loading());
    // The failure leaves the first page in place and retry() goes on from it.
    EXPECT_EQ(search.results()->count(), 40);

    search.retry();  // the same page again
    ManualClock::drain();
    EXPECT_FALSE(search.failed());
    // 40 tiles from the first page and 39 from the second, which had one repeat.
    EXPECT_EQ(search.results()->count(), 79);
    EXPECT_FALSE(shownNames().contains("Station again"));
    search.showMore();
    ManualClock::drain();
    EXPECT_EQ(search.results()->count(), 80);
    EXPECT_FALSE(search.hasMore());
    // One request each for the first page, the failed page, its retry and the last page.
    EXPECT_EQ(requested().size(), 4);
}

TEST_F(CatalogSearchTest, AFreshSearchDropsTheNextPageStillLoading) {
    script(searchUrl("countrycode=BA"), answer(entries(0, 40)));
    script(searchUrl("countrycode=BA", 40), FakeAnswer::open());
    script(searchUrl("name=x&countrycode=BA"), answer(json::array({entry("x")})));
    CatalogSearch& search = open();
    search.showMore();
    ManualClock::drain();
    // The exchange is kept so that it can answer after the new search has finished.
    const auto nextPage = _http.last();
    search.setQuery("x");
    search.searchNow();
    ManualClock::drain();
    // These 40 entries belong to the old search. Appending them would mix two result lists, and
    // their full page would wrongly promise more.
    nextPage->push(QByteArray::fromStdString(entries(40, 40).dump()));
    nextPage->end();
    ManualClock::drain();
    EXPECT_EQ(shownNames(), QStringList{"Station x"});
    EXPECT_FALSE(search.hasMore());
}

TEST_F(CatalogSearchTest, AddingChecksTheLinkStoresTheStationAndCountsTheClick) {
    script(
        searchUrl("countrycode=BA"),
        answer(json::array(
            {entry("xy",
                   {{"name", "Radio XY - 128 kbps"}, {"favicon", "https://radio.example/xy.png"}}),
             entry("live",
                   {{"url", "http://radio.example/live.m3u8"}, {"codec", "AAC"}, {"hls", 1}})})));
    // Both checks get only their headers at first. They stay open, so the test can see the tiles
    // while they are being added and finish the checks one by one.
    script(QUrl("http://radio.example/xy"),
           FakeAnswer::open(200, {{"content-type", "audio/mpeg"}}));
    script(QUrl("http://radio.example/live.m3u8"),
           FakeAnswer::open(200, {{"content-type", "application/vnd.apple.mpegurl"}}));
    CatalogSearch& search = open();

    search.add(0);
    search.add(0);  // a tile being added does nothing when tapped
    search.add(1);  // others stay usable
    ManualClock::drain();
    // Three taps make two checks, because the second tap on tile 0 is ignored.
    ASSERT_EQ(requested().mid(1),
              (QStringList{"http://radio.example/xy", "http://radio.example/live.m3u8"}));
    // Exchange 0 is the search, and the checks follow in the order of the taps.
    const auto xyProbe = _http.exchanges()[1];
    const auto liveProbe = _http.exchanges()[2];
    EXPECT_EQ(tile(0, CatalogResults::StateRole), "adding");
    EXPECT_EQ(tile(1, CatalogResults::StateRole), "adding");

    xyProbe->push(fixtureBytes("mpeg1_l3_128k_44100.mp3"));
    xyProbe->end();
    ManualClock::drain();
    EXPECT_EQ(tile(0, CatalogResults::StateRole), "added");
    // Finishing one check changes only its own tile.
    EXPECT_EQ(tile(1, CatalogResults::StateRole), "adding");
    // The catalog's name is "Radio XY - 128 kbps". The ending with the bitrate is removed for the
    // notice and for the stored station.
    EXPECT_EQ(search.notice(), "Added: Radio XY");
    liveProbe->push("#EXTM3U\n#EXT-X-VERSION:3\n");
    liveProbe->end();
    ManualClock::drain();
    EXPECT_EQ(tile(1, CatalogResults::StateRole), "added");

    const QList<Station> stored = _store->stations();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].name(), "Radio XY");
    EXPECT_EQ(stored[0].url(), "http://radio.example/xy");
    EXPECT_FALSE(stored[0].hls());
    EXPECT_EQ(stored[0].logo(), "https://radio.example/xy.png");
    EXPECT_EQ(stored[1].name(), "Station live");
    EXPECT_TRUE(stored[1].hls());
    // The catalog entry has no favicon, so the station is stored without a logo.
    EXPECT_FALSE(stored[1].logo());
    EXPECT_EQ(search.notice(), "Added: Station live");
    // The click counts run on unanswered: the additions did not wait for them.
    EXPECT_TRUE(requested().contains(kCatalog + "/json/url/xy"));
    // A click is counted under the station's id in the catalog, not under its stream URL.
    EXPECT_TRUE(requested().contains(kCatalog + "/json/url/live"));

    const qsizetype requests = requested().size();
    search.add(0);  // added: the tile does nothing
    ManualClock::drain();
    EXPECT_EQ(requested().size(), requests);
    // The clock has not moved since the last station was added, so its notice has the full 4 s
    // left: it still shows at 3999 ms and is gone one millisecond later.
    _clock->advance(3999ms);
    EXPECT_EQ(search.notice(), "Added: Station live");
    _clock->advance(1ms);
    EXPECT_EQ(search.notice(), "");
}

TEST_F(CatalogSearchTest, AFailedCheckSaysWhyStoresNothingAndLeavesTheTileAddable) {
    script(searchUrl("countrycode=BA"),
           answer(json::array({entry("ogg"), entry("dead"), entry("page")})));
    // The catalog lists this station as MP3, so it passes the client's filter. Only the check of
    // the stream itself finds the other format.
    script(QUrl("http://radio.example/ogg"),
           FakeAnswer::body(200, {fixtureBytes("vorbis_44100.ogg")},
                            {{"content-type", "application/ogg"}}));
    script(QUrl("http://radio.example/dead"),
           FakeAnswer::refuse(
               std::make_exception_ptr(NetworkError("connection refused", FailureKind::refused))));
    script(QUrl("http://radio.example/page"),
           FakeAnswer::body(200, {"<!doctype html><title>Radio</title>"},
                            {{"content-type", "text/html"}}));
    CatalogSearch& search = open();

    search.add(0);
    ManualClock::drain();
    EXPECT_EQ(search.notice(),
              "The station sends a format this app does not play (only MP3 and AAC).");
    useLanguage("bs");
    // The notice shown changes its language without another check.
    EXPECT_EQ(search.notice(), "Stanica šalje format koji aplikacija ne pušta (samo MP3 i AAC).");
    useLanguage("en");
    // After the failure the tile is back in its first state and can be tapped again.
    EXPECT_EQ(tile(0, CatalogResults::StateRole), "none");

    _clock->advance(2s);
    search.add(1);  // replaces the notice shown, for 4 s of its own
    ManualClock::drain();
    EXPECT_EQ(search.notice(), "The server refuses the connection. Check the link and its port.");
    // The first notice would have ended 4 s after it appeared, and 5 s have passed since then. The
    // second is 3 s old and must still show, so replacing a notice also has to restart its time.
    _clock->advance(3s);
    EXPECT_NE(search.notice(), "");
    _clock->advance(1s);
    EXPECT_EQ(search.notice(), "");

    search.add(2);  // the add dialog's words for a web page, not "does not answer"
    ManualClock::drain();
    EXPECT_EQ(search.notice(), linkProblemText(LinkCheck::failure(LinkProblem::webPage)));
    EXPECT_TRUE(_store->stations().isEmpty());
}

TEST_F(CatalogSearchTest, StationsInTheListShowTheCheckMark) {
    _store->add("Stored", "http://radio.example/stored");
    _store->add("Stream", "http://radio.example/stream");
    script(
        searchUrl("countrycode=BA"),
        answer(json::array({entry("stored"), entry("list", {{"url", "http://radio.example/x.pls"}}),
                            entry("later")})));
    script(QUrl("http://radio.example/x.pls"),
           FakeAnswer::body(200, {"[playlist]\nFile1=http://radio.example/stream\n"},
                            {{"content-type", "audio/x-scpls"}}));
    script(QUrl("http://radio.example/stream"), mp3Stream());
    CatalogSearch& search = open();
    // This mark comes from comparing the tile's URL with the stored ones, before anything is
    // tapped.
    EXPECT_EQ(tile(0, CatalogResults::StateRole), "inList");  // stored under the catalog URL
    // The playlist's own address is not stored, so the match is only found once the check has
    // followed it to the stream.
    EXPECT_EQ(tile(1, CatalogResults::StateRole), "none");    // under the playlist's stream

    search.add(1);
    ManualClock::drain();
    EXPECT_EQ(search.notice(), "This station is already in the list.");
    // The tile ends as "added" because the station is in the list, although nothing new was stored
    // and no click is counted.
    EXPECT_EQ(tile(1, CatalogResults::StateRole), "added");
    EXPECT_EQ(_store->stations().size(), 2);
    EXPECT_FALSE(requested().contains(kCatalog + "/json/url/list"));

    // The marks follow the store.
    _store->add("Later", "http://radio.example/later");
    // No search runs between the change and this check: the tile that was already shown takes its
    // new state from the store.
    EXPECT_EQ(tile(2, CatalogResults::StateRole), "inList");
    _store->remove(_store->stations()[0].id());
    // Removing the station clears the mark, so the tile can be added again.
    EXPECT_EQ(tile(0, CatalogResults::StateRole), "none");
}

TEST_F(CatalogSearchTest, ClosingEndsTheClientAndNothingArrivesAfterwards) {
    script(searchUrl("countrycode=BA"), answer(json::array({entry("1")})));
    script(QUrl("http://radio.example/1"), FakeAnswer::open(200, {{"content-type", "audio/mpeg"}}));
    CatalogSearch& search = open();
    search.add(0);
    ManualClock::drain();
    // Kept so that the check can be answered after the page has closed.
    const auto probe = _http.last();
    // This starts the 500 ms delay, which close() has to cancel.
    search.setQuery("pending");
    search.close();
    EXPECT_EQ(_http.clientsClosed(), 1);  // the catalog's

    probe->push(fixtureBytes("mpeg1_l3_128k_44100.mp3"));
    probe->end();
    // Ten seconds are longer than the typing delay, so a search that was still waiting would have
    // been sent by now.
    _clock->advance(10s);
    EXPECT_TRUE(_store->stations().isEmpty());
    EXPECT_EQ(search.notice(), "");
    // The two requests are the first search and the link check. Storing the station would have
    // added a click count.
    EXPECT_EQ(requested().size(), 2);  // no click count, no search for "pending"
    // After close() these calls must do nothing, so the number of requests stays the same.
    search.showMore();
    search.chooseCountry("HR");
    search.add(0);
    EXPECT_EQ(requested().size(), 2);
}

TEST(CatalogSubtitle, CountryFormatAndTheFirstThreeTags) {
    struct Case {
        CatalogStation::Fields fields;
        QString subtitle;
    };
    const auto station = [](QString country, QString codec, int bitrate, bool hls,
                            QStringList tags) {
        CatalogStation::Fields fields;
        fields.country = std::move(country);
        fields.codec = std::move(codec);
        fields.bitrate = bitrate;
        fields.hls = hls;
        fields.tags = std::move(tags);
        return fields;
    };
    // Empty parts are left out together with their separator, and a bitrate of 0 counts as
    // unknown. The codec is shown in capitals. For an HLS station "HLS" stands in place of codec
    // and bitrate, so AAC at 64 does not appear in the third case, and its fourth tag "d" is cut
    // off.
    const Case cases[] = {
        {station("BA", "mp3", 128, false, {}), "BA · MP3 128 kbps"},
        {station("", "aac+", 0, false, {"pop"}), "AAC+ · pop"},
        {station("HR", "AAC", 64, true, {"a", "b", "c", "d"}), "HR · HLS · a, b, c"},
        {station("", "", 0, true, {}), "HLS"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(catalogSubtitle(CatalogStation(test.fields)), test.subtitle);
}

}  // namespace
