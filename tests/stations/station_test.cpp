/*
 * Checks the station value type by itself: reading it from a JSON entry, writing it back, copying
 * it under another name and reading its fields as Qt properties. The required fields and the
 * optional ones follow different rules. A bad id, name or url rejects the whole entry, while an
 * unusable "hls" or "logo" only falls back to its default.
 */
#include <gtest/gtest.h>

#include <QMetaProperty>

#include "stations/station.h"

using namespace orvanta;
using Json = nlohmann::ordered_json;

namespace {

struct FromJsonCase {
    const char* json;
    std::optional<Station> expected;
};

TEST(Station, FromJsonTakesOnlyUsableEntries) {
    // Types are not converted: "hls" given as "true" or 1 counts as false, and a numeric id or
    // name rejects the entry. The name must be present and a string but may be empty; id and url
    // may not. Unknown keys are ignored.
    const FromJsonCase cases[] = {
        {R"({"id": "a", "name": "A", "url": "http://a/"})", Station("a", "A", "http://a/")},
        {R"({"id": "a", "name": "", "url": "http://a/"})", Station("a", "", "http://a/")},
        {R"({"id": "a", "name": "A", "url": "http://a/", "hls": true, "logo": "http://l/",
             "extra": 1})",
         Station("a", "A", "http://a/", true, "http://l/")},
        {R"({"id": "a", "name": "A", "url": "u", "hls": "true"})", Station("a", "A", "u")},
        {R"({"id": "a", "name": "A", "url": "u", "hls": 1})", Station("a", "A", "u")},
        {R"({"id": "a", "name": "A", "url": "u", "logo": ""})", Station("a", "A", "u")},
        {R"({"id": "a", "name": "A", "url": "u", "logo": 5})", Station("a", "A", "u")},
        {R"({"id": "", "name": "A", "url": "u"})", std::nullopt},
        {R"({"id": "a", "name": "A", "url": ""})", std::nullopt},
        {R"({"id": "a", "name": 7, "url": "u"})", std::nullopt},
        {R"({"id": "a", "url": "u"})", std::nullopt},
        {R"({"id": 1, "name": "A", "url": "u"})", std::nullopt},
        {R"({"id": "a", "name": "A", "url": null})", std::nullopt},
        {R"(["a", "A", "u"])", std::nullopt},
        {R"("a")", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Station::fromJson(Json::parse(json)), expected);
    }
}

TEST(Station, ToJsonWritesHlsAndLogoOnlyWhenSet) {
    // Comparing the dumped text also fixes the key order, which ordered_json keeps as inserted.
    EXPECT_EQ(Station("a", "A", "u").toJson().dump(), R"({"id":"a","name":"A","url":"u"})");
    EXPECT_EQ(Station("a", "A", "u", true, "l").toJson().dump(),
              R"({"id":"a","name":"A","url":"u","hls":true,"logo":"l"})");
    // An empty logo counts as not set, so the key is left out.
    EXPECT_EQ(Station("a", "A", "u", false, "").toJson().dump(),
              R"({"id":"a","name":"A","url":"u"})");
    const Station renamed = Station("a", "A", "u", true, "l").withName("B");
    EXPECT_EQ(renamed, Station("a", "B", "u", true, "l"));
}

TEST(Station, ExposesItsFieldsAndHostAsProperties) {
    const Station station("a", "A", "https://stream.example.org:8000/live", true);
    const auto& meta = Station::staticMetaObject;
    // readOnGadget is needed because a station is a plain value and not a QObject.
    const auto read = [&](const char* name) {
        return meta.property(meta.indexOfProperty(name)).readOnGadget(&station);
    };
    // The host comes without scheme, port or path.
    EXPECT_EQ(read("host").toString(), "stream.example.org");
    EXPECT_EQ(read("hls").toBool(), true);
    EXPECT_EQ(read("logo").toString(), "");
    EXPECT_EQ(read("url").toString(), station.url());
}

}  // namespace
