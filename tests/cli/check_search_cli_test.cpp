// orvanta-cli check and search, as a user or a script runs them, against local servers.

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/link_fixture_station.h"
#include "support/test_station.h"

using namespace orvanta::testing;
using Json = nlohmann::ordered_json;

namespace {

// An absent text becomes JSON null, as the command prints it, and not an empty string.
Json text(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// Every fixture runs against its own local station. Its port differs from run to run, so expected
// URLs are built with _station.url() and not written out.
class CheckCli : public ::testing::TestWithParam<LinkFixture> {
protected:
    void SetUp() override { addLinkFixtureRoutes(_station); }
    TestStation _station;
};

TEST_P(CheckCli, PrintsTheResultAndExitsByIt) {
    const LinkFixture& fixture = GetParam();
    const CliRun run = runCli({"check", _station.url(fixture.path).toString()});
    const auto objects = run.objects();
    // front() on an empty list is undefined, so a run without output has to stop here; the
    // streamed output then shows why.
    ASSERT_EQ(objects.size(), 1u) << run.lines.join('\n').toStdString() << run.errors.toStdString();
    // All four keys are expected in every result, with null where a fixture has no value. A link
    // with a problem therefore prints the same shape as a good one.
    const Json expected = {
        {"url", fixture.urlPath ? text(_station.url(*fixture.urlPath).toString()) : Json(nullptr)},
        {"name", fixture.stationName ? Json(*fixture.stationName) : Json(nullptr)},
        {"hls", fixture.hls},
        {"problem", fixture.problem ? Json(fixture.problem) : Json(nullptr)}};
    EXPECT_EQ(objects.front(), expected);
    // A problem found is exit code 1, so a script can decide without reading the JSON.
    EXPECT_EQ(run.exitCode, fixture.problem ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CheckCli, ::testing::ValuesIn(linkFixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

// A link that cannot be used is a result: it is printed and exits with 1. A missing argument is a
// usage error and exits with 2.
TEST(CheckCliUsage, InvalidLinkAndMissingArgument) {
    const CliRun invalid = runCli({"check", "ftp://example.com/x"});
    EXPECT_EQ(invalid.exitCode, 1);
    ASSERT_EQ(invalid.objects().size(), 1u);
    EXPECT_EQ(invalid.objects().front()["problem"], "invalid");
    EXPECT_EQ(runCli({"check"}).exitCode, 2);
}

// Builds `count` entries numbered from `offset`, so that consecutive pages do not overlap. Each
// number ending in 9 is OGG without HLS and gets filtered out: entries 0 to 39 lose 9, 19, 29 and
// 39, which leaves 36. Blanks around the name and the lower-case country are there to be cleaned
// up.
QByteArray catalogPage(int count, int offset) {
    Json array = Json::array();
    for (int i = offset; i < offset + count; ++i) {
        array.push_back({{"stationuuid", "id-" + std::to_string(i)},
                         {"name", " Station " + std::to_string(i) + " "},
                         {"url", "http://radio.example/" + std::to_string(i)},
                         {"url_resolved", ""},
                         {"codec", i % 10 == 9 ? "OGG" : "MP3"},
                         {"bitrate", 128},
                         {"countrycode", "ba"},
                         {"tags", "pop, rock"},
                         {"hls", 0},
                         {"favicon", i == 0 ? "https://radio.example/0.png" : ""}});
    }
    return QByteArray::fromStdString(array.dump());
}

TEST(SearchCli, PagesThroughOneCatalogServer) {
    TestStation catalog;
    const QString server = QStringLiteral("http://127.0.0.1:%1").arg(catalog.port());
    catalog.setRoute(
        "/json/stations/search",
        Route{.headers = {{"Content-Type", "application/json"}}, .body = catalogPage(40, 0)});
    // With a catalog server given, the search asks only this local one, so the requests and the
    // error further down are predictable.
    const CliRun first =
        runCli({"search", "--catalog-server", server, "--country", "BA", "Station"});
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    auto objects = first.objects();
    ASSERT_EQ(objects.size(), 37u);  // 36 playable stations, then hasMore
    EXPECT_EQ(objects.front(), (Json{{"stationUuid", "id-0"},
                                     {"name", "Station 0"},
                                     {"url", "http://radio.example/0"},
                                     {"codec", "MP3"},
                                     {"bitrate", 128},
                                     {"country", "BA"},
                                     {"tags", {"pop", "rock"}},
                                     {"hls", false},
                                     {"favicon", "https://radio.example/0.png"}}));
    // The page came with 40 entries, the full limit, so more may follow although only 36 were
    // printed.
    EXPECT_EQ(objects.back(), (Json{{"hasMore", true}}));

    catalog.setRoute(
        "/json/stations/search",
        Route{.headers = {{"Content-Type", "application/json"}}, .body = catalogPage(5, 40)});
    const CliRun second =
        runCli({"search", "--catalog-server", server, "--offset", "40", "--tag", "pop", ""});
    ASSERT_EQ(second.exitCode, 0) << second.errors.toStdString();
    objects = second.objects();
    // Entries 40 to 44 are all playable: five stations and the closing line.
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects.front()["stationUuid"], "id-40");
    EXPECT_EQ(objects.back(), (Json{{"hasMore", false}}));
    // The empty search text leaves `name` out, while the offset and the tag are passed on.
    EXPECT_EQ(catalog.requests().last().target,
              "/json/stations/"
              "search?tag=pop&hidebroken=true&order=votes&reverse=true&offset=40&limit=40");

    catalog.setRoute("/json/stations/search",
                     Route{.statusLine = "HTTP/1.1 503 Service Unavailable"});
    const CliRun down = runCli({"search", "--catalog-server", server, "x"});
    EXPECT_EQ(down.exitCode, 1);
    EXPECT_TRUE(down.lines.contains("[catalog] " + server.mid(7) + ": HTTP 503"))
        << down.lines.join('\n').toStdString();
    // The log line is read from the printed lines, the final error from the error output.
    EXPECT_TRUE(down.errors.contains("Catalog unavailable: HTTP 503")) << down.errors.toStdString();

    // Exit code 2 tells a bad option value from a catalog that fails, which exits with 1 as above.
    EXPECT_EQ(runCli({"search", "--catalog-server", "file:///etc", "x"}).exitCode, 2);
    EXPECT_EQ(runCli({"search", "--offset", "many", "x"}).exitCode, 2);
}

}  // namespace
