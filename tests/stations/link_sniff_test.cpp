/*
 * Checks how a response is sorted into audio, HLS, playlist, web page or no audio, and how link
 * text is accepted and written in canonical form. The work is done on values alone, without a
 * client or a clock. Case tables hold the inputs beside the expected result. Several responses fit
 * more than one kind, and those cases fix which kind wins, so reordering the tests inside the
 * classifier shows up here.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "stations/link_check.h"
#include "stations/link_sniff.h"
#include "support/media_fixtures.h"

using namespace orvanta;
using orvanta::testing::fixtureBytes;
using orvanta::testing::withIcyMetadata;

namespace {

struct KindCase {
    // Becomes the last part of the test name, so it must be unique and may hold only letters,
    // digits and underscores.
    const char* name;
    const char* contentType;
    const char* path;
    QByteArray body;
    // The raw header value, not a number: it is empty when the header is missing and may hold text
    // such as "x" that gives no interval.
    std::optional<QByteArray> metaint;
    ResponseKind kind;
};

class ClassifyResponse : public ::testing::TestWithParam<KindCase> {};

TEST_P(ClassifyResponse, FirstApplicableTestDecides) {
    const auto& c = GetParam();
    EXPECT_EQ(classifyResponse(c.contentType, c.path, c.body, c.metaint), c.kind);
}

const QByteArray kMp3 = fixtureBytes("mpeg1_l3_128k_44100.mp3");
const QByteArray kAac = fixtureBytes("aac_adts_44100.aac");
// The EXT-X tag is what sets this apart from an ordinary extended M3U, which starts with the same
// #EXTM3U line.
const QByteArray kHls = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6,\nseg1.ts\n";
// The leading blanks and line break show that the start of the text is looked for after white
// space.
const QByteArray kHtml = "  \n<!DOCTYPE html><html><body>Not found</body></html>";

// Some cases pit two signs against each other. HtmlByType has a real MP3 body, yet the content
// type makes it a web page; M3uByPath is a playlist despite text/html, because its path counts
// first. HtmlAtM3u8 becomes brokenHls and not webPage, since the .m3u8 path has announced HLS.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyResponse,
    ::testing::Values(
        KindCase{"Mp3", "audio/mpeg", "/live", kMp3, {}, ResponseKind::audio},
        KindCase{"AacWithoutType", "", "/", kAac, {}, ResponseKind::audio},
        KindCase{"Mp3WithIcy", "audio/mpeg", "/", withIcyMetadata(kMp3, 100, "A - B"), "100",
                 ResponseKind::audio},
        // Without the interval the metadata bytes break every frame.
        KindCase{"IcyNotAnnounced", "audio/mpeg", "/", withIcyMetadata(kMp3, 100, "A - B"), "x",
                 ResponseKind::noAudio},
        KindCase{"Ogg",
                 "application/ogg",
                 "/ogg",
                 fixtureBytes("vorbis_44100.ogg"),
                 {},
                 ResponseKind::noAudio},
        KindCase{"Empty", "audio/mpeg", "/", "", {}, ResponseKind::noAudio},
        KindCase{"HlsByPath", "text/plain", "/a/index.m3u8", kHls, {}, ResponseKind::hls},
        KindCase{
            "HlsByType", "application/vnd.apple.mpegurl", "/x", "#EXTM3U\n", {}, ResponseKind::hls},
        KindCase{
            "HlsTagsBeatPlaylistType", "audio/x-mpegurl", "/x.m3u", kHls, {}, ResponseKind::hls},
        KindCase{"HtmlAtM3u8", "text/html", "/live.m3u8", kHtml, {}, ResponseKind::brokenHls},
        KindCase{"PlsByType",
                 "audio/x-scpls",
                 "/x",
                 "[playlist]\nFile1=http://a/\n",
                 {},
                 ResponseKind::playlist},
        KindCase{"PlsByStart",
                 "text/plain",
                 "/x",
                 "\r\n [Playlist]\nFile1=http://a/\n",
                 {},
                 ResponseKind::playlist},
        KindCase{"M3uByPath", "text/html", "/list.m3u", "http://a/\n", {}, ResponseKind::playlist},
        KindCase{"M3uByStart", "", "/", "#extm3u\nhttp://a/\n", {}, ResponseKind::playlist},
        KindCase{"HtmlByType", "text/html", "/", kMp3, {}, ResponseKind::webPage},
        KindCase{"XhtmlByType", "application/xhtml+xml", "/", "", {}, ResponseKind::webPage},
        KindCase{"HtmlByStart", "audio/mpeg", "/", "\n<HTML><body>", {}, ResponseKind::webPage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassifyResponse, HlsTagBeyondTextHeadIsNotSeen) {
    // Blanks fill the whole inspected head, so the tags start just behind it. Leading white space
    // alone would not hide them, as PlsByStart shows; the distance does.
    QByteArray body(linkcheck::kTextHead, ' ');
    body += "#EXTM3U\n#EXT-X-VERSION:3\n";
    EXPECT_EQ(classifyResponse("", "/", body, std::nullopt), ResponseKind::noAudio);
}

TEST(MimeType, TypeAndSubtypeInLowerCase) {
    EXPECT_EQ(mimeType(QByteArray("Audio/MPEG; charset=x")), "audio/mpeg");
    EXPECT_EQ(mimeType(QByteArray(" text/html ")), "text/html");
    // A missing header gives the same empty string as an empty type, so callers need no separate
    // case.
    EXPECT_EQ(mimeType(std::nullopt), "");
}

struct LinkCase {
    const char* input;
    // Empty means that the link must be refused.
    std::optional<const char*> canonical;
};

class NormalizeLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NormalizeLink, AcceptsHttpLinksWithAHostInCanonicalForm) {
    const auto& c = GetParam();
    const auto url = normalizeLink(QString::fromUtf8(c.input));
    if (!c.canonical) {
        EXPECT_EQ(url, std::nullopt) << c.input;
        return;
    }
    // Has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(canonicalLinkText(*url), QString::fromUtf8(*c.canonical)) << c.input;
}

// In the second case port 443 goes as the default of https, and /a/./b/../c becomes /a/c. %7e is
// decoded to ~, while %2f stays encoded and only gets upper-case digits. In the first case the
// host with its port must not be taken for a scheme; http is put in front. No slash is added to a
// link without a path, as the one with port 8080 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeLink,
    ::testing::Values(LinkCase{"stream.example.com:8000/live",
                               "http://stream.example.com:8000/live"},
                      LinkCase{"  HTTPS://Stream.Example.COM:443/a/./b/../c?x=%7e%2f  ",
                               "https://stream.example.com/a/c?x=~%2F"},
                      LinkCase{"http://example.com:80/", "http://example.com/"},
                      LinkCase{"http://example.com:8080", "http://example.com:8080"},
                      LinkCase{"http://example.com/rádio", "http://example.com/r%C3%A1dio"},
                      LinkCase{"http://example.com/r%c3%a1dio", "http://example.com/r%C3%A1dio"},
                      LinkCase{"http://[::1]:8000/s", "http://[::1]:8000/s"},
                      LinkCase{"ftp://example.com/x", std::nullopt},
                      LinkCase{"http://", std::nullopt}, LinkCase{"http:///path", std::nullopt},
                      LinkCase{"", std::nullopt}, LinkCase{"   ", std::nullopt},
                      LinkCase{"http://example.com/a b", std::nullopt},
                      LinkCase{"file:///etc/passwd", std::nullopt},
                      LinkCase{"javascript://example.com/", std::nullopt}));

}  // namespace
