#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "support/test_station.h"

namespace orvanta::testing {

// What the link check should make of one route of the link fixture station.
struct LinkFixture {
    const char* name;
    QByteArray path;                    // the link checked: this path on the station
    std::optional<QByteArray> urlPath;  // the usable URL's path, none for a problem
    std::optional<const char*> stationName;
    bool hls = false;
    const char* problem = nullptr;  // LinkProblem member name
};

// A station with one route per kind of link a user may type: streams, playlists, HLS, web
// pages, other formats, errors and redirects.
void addLinkFixtureRoutes(TestStation& station);
// Every route of addLinkFixtureRoutes() but the black hole, with its expected result.
QList<LinkFixture> linkFixtures();
// Accepts the request and never answers.
inline constexpr const char* linkFixtureBlackHole = "/hole";

}  // namespace orvanta::testing
