/*
 * Registers routes with fixed answers on a TestStation and lists what a link check should conclude
 * for them. The two functions are tied only by path strings, so a route and its row must change
 * together. Several playlist and redirect routes lead to other routes here, so changing a target
 * such as /mp3 or /list/stream.mp3 also changes the outcome of the links that reach it.
 */
#include "support/link_fixture_station.h"

#include "support/generated_frames.h"
#include "support/media_fixtures.h"

namespace orvanta::testing {

namespace {

// Extra headers are appended, so Content-Type stays first.
Route stream(QByteArray contentType, QByteArray body,
             QList<std::pair<QByteArray, QByteArray>> extraHeaders = {}) {
    Route route{.headers = {{"Content-Type", std::move(contentType)}},
                .body = std::move(body),
                .loop = true};
    route.headers += extraHeaders;
    return route;
}

Route text(QByteArray contentType, QByteArray body) {
    return Route{.headers = {{"Content-Type", std::move(contentType)}}, .body = std::move(body)};
}

}  // namespace

void addLinkFixtureRoutes(TestStation& station) {
    const QByteArray mp3 = fixtureBytes("mpeg1_l3_128k_44100.mp3");
    station.setRoute("/mp3", stream("audio/mpeg", mp3, {{"icy-name", "Radio XY - 128 kbps"}}));
    station.setRoute("/aac", stream("audio/aacp", fixtureBytes("aac_adts_44100.aac")));
    // The UTF-8 bytes of the name, as a server sends them without saying so.
    Route icy = stream("audio/mpeg", mp3Frames(200),
                       {{"icy-name",
                         "Radio Gora\xc5\xbe"
                         "de"}});
    // The name above is written as two literals because a hex escape swallows every hex digit that
    // follows: joined, the "de" would be read as part of \xbe.
    icy.metaint = 16000;
    icy.titles = {{0, "Artist - Song"}};
    station.setRoute("/icy", icy);
    // This route sends no icy-name, so its row expects no station name.
    Route shoutcast = stream("audio/mpeg", mp3);
    shoutcast.statusLine = "ICY 200 OK";
    station.setRoute("/shoutcast", shoutcast);
    station.setRoute("/ogg", stream("application/ogg", fixtureBytes("vorbis_44100.ogg")));
    station.setRoute("/page", text("text/html; charset=utf-8",
                                   "<!DOCTYPE html><html><body>Radio</body></html>"));

    // No route answers /dead, so the check must go on to File2, which resolves against /list/ to
    // /list/stream.mp3. The expected name is still the title of the first entry, "My Radio".
    station.setRoute("/list/x.pls",
                     text("audio/x-scpls",
                          "[playlist]\nNumberOfEntries=2\nFile1=/dead\nTitle1=My Radio\n"
                          "File2=stream.mp3\nTitle2=Other\nVersion=2\n"));
    station.setRoute("/list/stream.mp3", stream("audio/mpeg", mp3));
    // Resolved against /list/, "../mp3" is /mp3. The expected name is the stream's own "Radio XY",
    // not the "Radio" of the EXTINF line.
    station.setRoute("/list/named.m3u",
                     text("audio/x-mpegurl", "#EXTM3U\n#EXTINF:-1,Radio\n../mp3\n"));
    // The playable /mp3 comes fourth on purpose: the expected result is a problem, so a check that
    // tried more than three entries would fail the row. The problem expected is that of the third
    // entry, /ogg.
    station.setRoute("/list/dead.m3u", text("audio/x-mpegurl", "/dead\n/page\n/ogg\n/mp3\n"));
    station.setRoute("/list/comments.m3u", text("audio/x-mpegurl", "#EXTM3U\n# nothing to play\n"));
    // 0.pls leads to 1.m3u and then to the stream, which is two playlists and still accepted.
    // Starting at deep.m3u makes it three, which is expected to fail.
    station.setRoute("/nest/0.pls", text("audio/x-scpls", "[playlist]\nFile1=1.m3u\n"));
    station.setRoute("/nest/1.m3u", text("audio/x-mpegurl", "/list/stream.mp3\n"));
    station.setRoute("/nest/deep.m3u", text("audio/x-mpegurl", "0.pls\n"));

    // No route serves seg.aac; the row expects the playlist's own URL with the hls flag set.
    station.setRoute(
        "/hls/live.m3u8",
        text("application/vnd.apple.mpegurl",
             "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\n#EXTINF:6,\nseg.aac\n"));
    // The same kind of body at /page counts as a web page, but under an .m3u8 path the row expects
    // "unsupported".
    station.setRoute("/hls/error.m3u8", text("text/html", "<html><body>Not found</body></html>"));

    // The expected URL stays /moved, while the station name comes from the redirect's target.
    station.setRoute("/moved", Route::redirect("/mp3"));
    station.setRoute("/moved/ftp", Route::redirect("ftp://127.0.0.1/x"));
    station.setRoute("/loop", Route::redirect("/loop"));
    station.setRoute(linkFixtureBlackHole, Route{.blackHole = true});
}

// An empty second path means that no usable URL is expected, and such rows name a problem instead.
// Rows that stop early leave the station name unset, hls false and the problem null. /missing is
// deliberately not registered above.
QList<LinkFixture> linkFixtures() {
    return {
        {"Mp3", "/mp3", "/mp3", "Radio XY"},
        {"Aac", "/aac", "/aac"},
        {"IcyMetadataAndLatin1Name", "/icy", "/icy", "Radio Goražde"},
        {"IcyStatusLine", "/shoutcast", "/shoutcast"},
        {"Ogg", "/ogg", {}, {}, false, "unsupported"},
        {"WebPage", "/page", {}, {}, false, "webPage"},
        {"NotFound", "/missing", {}, {}, false, "unreachable"},
        {"PlsWithRelativeEntryAfterDeadOne", "/list/x.pls", "/list/stream.mp3", "My Radio"},
        {"M3uNameFromStream", "/list/named.m3u", "/mp3", "Radio XY"},
        {"M3uThreeDeadEntries", "/list/dead.m3u", {}, {}, false, "unsupported"},
        {"M3uOnlyComments", "/list/comments.m3u", {}, {}, false, "emptyPlaylist"},
        {"NestedTwice", "/nest/0.pls", "/list/stream.mp3"},
        {"NestedThrice", "/nest/deep.m3u", {}, {}, false, "unsupported"},
        {"Hls", "/hls/live.m3u8", "/hls/live.m3u8", {}, true},
        {"HtmlAtM3u8", "/hls/error.m3u8", {}, {}, false, "unsupported"},
        {"RedirectKeepsRequestedUrl", "/moved", "/moved", "Radio XY"},
        {"RedirectToFtp", "/moved/ftp", {}, {}, false, "unreachable"},
        {"RedirectLoop", "/loop", {}, {}, false, "unreachable"},
    };
}

}  // namespace orvanta::testing
