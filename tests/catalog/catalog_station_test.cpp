/*
 * Checks how raw entries of the station catalog become stations, without any network. The first
 * table feeds single JSON entries to CatalogStation::fromJson and compares the fields, or expects
 * a refusal. The second feeds whole answers to RadioBrowser::filterResults and compares the ids
 * that remain, in order. Both tables start from the same valid entry and change only the keys a
 * case is about, so a failure points at one rule.
 */
#include <gtest/gtest.h>

#include "catalog/radio_browser.h"
#include "support/qt_printers.h"

using namespace orvanta;
using nlohmann::json;

namespace {

// Gives a valid entry with single keys replaced: entry({{"hls", 1}}) is the plain station with
// only `hls` changed. An empty object leaves it as it is.
json entry(json overrides) {
    json base = {{"stationuuid", "id-1"}, {"name", "Radio"},    {"url", "http://a/"},
                 {"url_resolved", ""},    {"codec", "MP3"},     {"bitrate", 128},
                 {"countrycode", "BA"},   {"tags", "pop,rock"}, {"hls", 0},
                 {"favicon", ""}};
    base.update(overrides);
    return base;
}

// An empty `fields` means that the entry must be refused. `name` becomes part of the test's name,
// so it must be unique in the table and hold no blanks.
struct FromJsonCase {
    const char* name;
    json value;
    std::optional<CatalogStation::Fields> fields;
};

// The expected counterpart of entry(): the fields of the unchanged entry, then altered by
// `change`. When a default in entry() changes, the values here must follow, or the cases that
// expect unchanged fields fail.
CatalogStation::Fields fields(std::function<void(CatalogStation::Fields&)> change) {
    CatalogStation::Fields f{"id-1", "Radio",         "http://a/", "MP3",       128,
                             "BA",   {"pop", "rock"}, false,       std::nullopt};
    change(f);
    return f;
}

class FromJson : public ::testing::TestWithParam<FromJsonCase> {};

TEST_P(FromJson, ReadsEachKeyByItsRule) {
    const auto& c = GetParam();
    const auto station = CatalogStation::fromJson(c.value);
    // Stops the case when only one side has a value, so that both dereferences below are valid.
    ASSERT_EQ(station.has_value(), c.fields.has_value());
    if (station) {
        EXPECT_EQ(station->fields(), *c.fields);
    }
}

// A wrong type is fatal only for a needed key: a bitrate as text gives 0 and a tag array gives no
// tags, but a number as the name refuses the entry. 1ll << 40 does not fit an int and gives 0
// instead of a cut-off number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromJson,
    ::testing::Values(
        FromJsonCase{"Plain", entry(json::object()), fields([](auto&) {})},
        FromJsonCase{"ResolvedUrlPreferred", entry({{"url_resolved", " http://r/ "}}),
                     fields([](auto& f) { f.url = "http://r/"; })},
        FromJsonCase{"BlankResolvedUrl", entry({{"url_resolved", "   "}}), fields([](auto&) {})},
        FromJsonCase{"BitrateAsString", entry({{"bitrate", "128"}}),
                     fields([](auto& f) { f.bitrate = 0; })},
        FromJsonCase{"BitrateAsFloat", entry({{"bitrate", 96.5}}),
                     fields([](auto& f) { f.bitrate = 0; })},
        FromJsonCase{"BitrateBeyondInt", entry({{"bitrate", 1ll << 40}}),
                     fields([](auto& f) { f.bitrate = 0; })},
        FromJsonCase{"CountryUpperCased", entry({{"countrycode", " ba "}}),
                     fields([](auto& f) { f.country = "BA"; })},
        FromJsonCase{"TagsTrimmedEmptyDropped", entry({{"tags", " pop, ,rock ,"}}),
                     fields([](auto&) {})},
        FromJsonCase{"TagsNotAString", entry({{"tags", json::array({"pop"})}}),
                     fields([](auto& f) { f.tags = {}; })},
        FromJsonCase{"HlsAsOne", entry({{"hls", 1}}), fields([](auto& f) { f.hls = true; })},
        FromJsonCase{"HlsAsTrue", entry({{"hls", true}}), fields([](auto& f) { f.hls = true; })},
        FromJsonCase{"HlsAsString", entry({{"hls", "1"}}), fields([](auto&) {})},
        FromJsonCase{"FaviconHttp", entry({{"favicon", "https://a/i.png"}}),
                     fields([](auto& f) { f.favicon = "https://a/i.png"; })},
        FromJsonCase{"FaviconOther", entry({{"favicon", "data:image/png;base64,AA"}}),
                     fields([](auto&) {})},
        FromJsonCase{"CodecTrimmed", entry({{"codec", " AAC+ "}}),
                     fields([](auto& f) { f.codec = "AAC+"; })},
        FromJsonCase{"ShownTextsAreCleanLines",
                     entry({{"name", "\x1b[2J\x1b]0;x\x07Radio\n{\"forged\": 1}"},
                            {"codec",
                             "MP\x1b"
                             "3"},
                            {"countrycode",
                             "b\xc2\x9b"
                             "a"},
                            {"tags", "po\x07p,\r\n,ro\nck"}}),
                     fields([](auto& f) {
                         // The control characters go, while the printable rest of each escape
                         // sequence stays; the line break becomes a blank, so the name is one
                         // line. The codec loses its escape character and is "MP3" again, equal to
                         // the default.
                         f.name = "[2J]0;xRadio {\"forged\": 1}";
                         // The bytes C2 9B are the UTF-8 form of the control character U+009B.
                         // Without it "ba" is left, which is then upper-cased.
                         f.country = "BA";
                         // The second tag is only a line break, so it is blank and dropped.
                         f.tags = {"pop", "ro ck"};
                     })},
        FromJsonCase{"NameCutAt200", entry({{"name", std::string(60000, 'n')}}),
                     fields([](auto& f) { f.name = QString(200, 'n'); })},
        FromJsonCase{"NameOfControlsOnly", entry({{"name", "\x1b\x07"}}), std::nullopt},
        FromJsonCase{"NameNotAString", entry({{"name", 5}}), std::nullopt},
        FromJsonCase{"NoId", entry({{"stationuuid", " "}}), std::nullopt},
        FromJsonCase{"NoUrl", entry({{"url", ""}}), std::nullopt},
        FromJsonCase{"NotAnObject", json::array({1, 2}), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    json array;
    QStringList ids;
};

class FilterResults : public ::testing::TestWithParam<FilterCase> {};

// Only ids are compared, so each entry of a case needs its own. Order counts too: the stations
// must come back as the answer listed them.
TEST_P(FilterResults, KeepsPlayableStationsOncePerUrl) {
    const auto& c = GetParam();
    QStringList ids;
    for (const auto& station : RadioBrowser::filterResults(c.array))
        ids.append(station.stationUuid());
    EXPECT_EQ(ids, c.ids);
}

// OGG is dropped as a plain stream but kept with `hls` set, and an empty codec is dropped. In
// SameUrlOnce the resolved URL of "a" equals the plain URL of "b", so the comparison uses the URL
// finally chosen, and the first station wins. An answer that is no array gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterResults,
    ::testing::Values(
        FilterCase{
            "Codecs",
            json::array({entry({{"stationuuid", "mp3"}, {"url", "http://1/"}}),
                         entry({{"stationuuid", "aac+"}, {"codec", "aac+"}, {"url", "http://2/"}}),
                         entry({{"stationuuid", "aac"}, {"codec", "AAC"}, {"url", "http://3/"}}),
                         entry({{"stationuuid", "ogg"}, {"codec", "OGG"}, {"url", "http://4/"}}),
                         entry({{"stationuuid", "ogg-hls"},
                                {"codec", "OGG"},
                                {"hls", 1},
                                {"url", "http://5/"}}),
                         entry({{"stationuuid", "none"}, {"codec", ""}, {"url", "http://6/"}})}),
            {"mp3", "aac+", "aac", "ogg-hls"}},
        FilterCase{"SameUrlOnce",
                   json::array({entry({{"stationuuid", "a"}, {"url_resolved", "http://same/"}}),
                                entry({{"stationuuid", "b"}, {"url", "http://same/"}}),
                                entry({{"stationuuid", "c"}, {"url", "http://other/"}})}),
                   {"a", "c"}},
        FilterCase{"BadEntriesDropped",
                   json::array({1, "x", nullptr, json::object(), entry({{"stationuuid", "ok"}})}),
                   {"ok"}},
        FilterCase{"NotAnArray", json::object({{"a", 1}}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
