#include <gtest/gtest.h>

#include "platform/errors.h"
#include "stations/link_check.h"
#include "support/diagnostic_capture.h"
#include "support/manual_clock.h"
#include "support/media_fixtures.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/scripted_http_client.h"

namespace orvanta {
void PrintTo(const LinkCheck& check, std::ostream* out) {
    *out << "{url " << check.url.value_or("-").toStdString() << ", name "
         << check.name.value_or("-").toStdString() << ", hls " << check.hls << ", problem "
         << (check.problem ? linkProblemName(*check.problem).toStdString() : "-") << "}";
}
}  // namespace orvanta

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

const QByteArray kMp3 = fixtureBytes("mpeg1_l3_128k_44100.mp3");

ScriptedAnswer stream(QList<std::pair<QByteArray, QByteArray>> headers = {
                          {"content-type", "audio/mpeg"}}) {
    return {.headers = std::move(headers), .chunks = {kMp3}};
}
ScriptedAnswer body(const char* contentType, QByteArray text) {
    return {.headers = {{"content-type", contentType}}, .chunks = {std::move(text)}};
}
ScriptedAnswer status(int code) {
    return {.status = code, .chunks = {"gone"}};
}
ScriptedAnswer error(std::exception_ptr error) {
    return {.error = std::move(error)};
}

template <typename T>
QCoro::Task<> storeResult(QCoro::Task<T> task, std::optional<T>& result) {
    result = co_await std::move(task);
}

class LinkCheckTest : public ::testing::Test {
protected:
    void answer(const QString& url, ScriptedAnswer answer) {
        _shared->answers.insert(url, std::move(answer));
    }

    LinkCheck check(const QString& text) {
        return runTask(
            checkLink(text, LinkCheckContext{_clock, ScriptedHttpClient::factory(_shared)}));
    }

    ManualClock _clock;
    std::shared_ptr<ScriptedHttpClient::Shared> _shared =
        std::make_shared<ScriptedHttpClient::Shared>();
};

TEST_F(LinkCheckTest, StreamGivesCanonicalUrlAndIcyName) {
    answer("http://radio.example/live",
           stream({{"Content-Type", "audio/mpeg"}, {"icy-name", "Radio XY - 128 kbps"}}));
    EXPECT_EQ(check("  HTTP://Radio.Example:80/a/../live "),
              LinkCheck::success("http://radio.example/live", "Radio XY", false));

    ASSERT_EQ(_shared->requests.size(), 1);
    const HttpRequest& request = _shared->requests.first();
    EXPECT_EQ(request.connectTimeout, 8s);
    EXPECT_EQ(request.maxRedirects, 5);
    EXPECT_TRUE(
        request.headers.contains(std::pair<QByteArray, QByteArray>("user-agent", "Lyrabox/0.1")));
    EXPECT_TRUE(request.headers.contains(std::pair<QByteArray, QByteArray>("icy-metadata", "1")));
    EXPECT_EQ(_shared->clientsClosed, _shared->clientsMade);
}

TEST_F(LinkCheckTest, FailuresOfTheRequest) {
    answer("http://a.example/404", status(404));
    answer("http://a.example/refused", error(std::make_exception_ptr(NetworkError("refused"))));
    answer("http://a.example/tls", error(std::make_exception_ptr(TlsError("bad cert"))));
    answer("http://a.example/twice", {.headers = {{"icy-metaint", "1"}, {"icy-metaint", "2"}}});
    for (const char* link :
         {"http://a.example/404", "http://a.example/refused", "http://a.example/tls",
          "http://a.example/twice", "http://a.example/unknown"})
        EXPECT_EQ(check(link), LinkCheck::failure(LinkProblem::unreachable)) << link;
    // The doubled interval counts only where frames are looked for.
    answer("http://a.example/twice.m3u", {.headers = {{"icy-metaint", "1"}, {"icy-metaint", "2"}},
                                          .chunks = {"http://a.example/s\n"}});
    answer("http://a.example/s", stream());
    EXPECT_EQ(check("http://a.example/twice.m3u"),
              LinkCheck::success("http://a.example/s", std::nullopt, false));
    for (const char* link : {"ftp://a.example/x", "http://", "a b", ""})
        EXPECT_EQ(check(link), LinkCheck::failure(LinkProblem::invalid)) << link;
    EXPECT_EQ(_shared->clientsClosed, _shared->clientsMade);
}

TEST_F(LinkCheckTest, UnexpectedErrorIsReportedAsUnreachableAndLogged) {
    answer("http://a.example", error(std::make_exception_ptr(std::logic_error("boom"))));
    DiagnosticCapture log;
    EXPECT_EQ(check("a.example"), LinkCheck::failure(LinkProblem::unreachable));
    EXPECT_EQ(log.lines(), QStringList{"[stations] provjera linka nije uspjela: boom"});
}

TEST_F(LinkCheckTest, ServerWithoutResponseHeadTimesOutOnTheClock) {
    answer("http://a.example/", {.answers = false});
    std::optional<LinkCheck> result;
    auto task =
        storeResult(checkLink("http://a.example/",
                              LinkCheckContext{_clock, ScriptedHttpClient::factory(_shared)}),
                    result);
    _clock.advance(9999ms);
    EXPECT_FALSE(result);
    _clock.advance(1ms);
    runTask(std::move(task));
    EXPECT_EQ(result, LinkCheck::failure(LinkProblem::unreachable));
    EXPECT_EQ(_shared->clientsClosed, 1);
}

TEST_F(LinkCheckTest, LiveStreamIsSampledAndClosed) {
    answer("http://a.example/live",
           {.chunks = {kMp3, kMp3, kMp3, kMp3, kMp3, kMp3}, .bodyEnds = false});
    EXPECT_EQ(check("http://a.example/live"),
              LinkCheck::success("http://a.example/live", std::nullopt, false));
    EXPECT_EQ(_shared->reads, 6);  // 6 × 8777 bytes reach the limit
    EXPECT_EQ(_shared->clientsClosed, 1);
}

TEST_F(LinkCheckTest, PlaylistTriesAtMostThreeEntriesInOrder) {
    answer("http://a.example/list/x.pls",
           body("audio/x-scpls",
                "[playlist]\nFile1=http://dead.example/\nFile2=good.mp3\nTitle1=My Radio\n"));
    answer("http://a.example/list/good.mp3", stream());
    EXPECT_EQ(check("http://a.example/list/x.pls"),
              LinkCheck::success("http://a.example/list/good.mp3", "My Radio", false));

    answer("http://a.example/named.m3u", body("text/plain", "#EXTM3U\nhttp://b.example/s\n"));
    answer("http://b.example/s", stream({{"icy-name",
                                          "Radio Gora\xc5\xbe"
                                          "de"}}));
    EXPECT_EQ(check("http://a.example/named.m3u"),
              LinkCheck::success("http://b.example/s", QString::fromUtf8("Radio Goražde"), false));

    answer("http://a.example/bad.m3u", body("audio/x-mpegurl",
                                            "http://b.example/404\nhttp://b.example/page\nhttp://"
                                            "b.example/ogg\nhttp://b.example/s\n"));
    answer("http://b.example/404", status(404));
    answer("http://b.example/page", body("text/html", "<html></html>"));
    answer("http://b.example/ogg", body("application/ogg", fixtureBytes("vorbis_44100.ogg")));
    _shared->requests.clear();
    EXPECT_EQ(check("http://a.example/bad.m3u"), LinkCheck::failure(LinkProblem::unsupported));
    EXPECT_EQ(_shared->requests.size(), 4);  // the playlist and three entries, not the fourth

    answer("http://a.example/empty.m3u", body("audio/x-mpegurl", "#EXTM3U\n# only comments\n"));
    EXPECT_EQ(check("http://a.example/empty.m3u"), LinkCheck::failure(LinkProblem::emptyPlaylist));
    EXPECT_EQ(_shared->clientsClosed, _shared->clientsMade);
}

TEST_F(LinkCheckTest, PlaylistsNestTwoLevelsDeep) {
    answer("http://a.example/0.m3u", body("audio/x-mpegurl", "1.m3u\n"));
    answer("http://a.example/1.m3u", body("audio/x-mpegurl", "stream\n"));
    answer("http://a.example/stream", stream());
    EXPECT_EQ(check("http://a.example/0.m3u"),
              LinkCheck::success("http://a.example/stream", std::nullopt, false));

    answer("http://a.example/deeper.m3u", body("audio/x-mpegurl", "0.m3u\n"));
    EXPECT_EQ(check("http://a.example/deeper.m3u"), LinkCheck::failure(LinkProblem::unsupported));
}

TEST_F(LinkCheckTest, HlsNeedsItsHeader) {
    answer("http://a.example/live.m3u8",
           body("application/vnd.apple.mpegurl", "#EXTM3U\n#EXT-X-VERSION:3\n"));
    answer("http://a.example/error.m3u8", body("text/html", "<!doctype html><p>Error</p>"));
    EXPECT_EQ(check("http://a.example/live.m3u8"),
              LinkCheck::success("http://a.example/live.m3u8", std::nullopt, true));
    EXPECT_EQ(check("http://a.example/error.m3u8"), LinkCheck::failure(LinkProblem::unsupported));
}

class ReadUpToTest : public LinkCheckTest {
protected:
    std::shared_ptr<HttpResponse> response(ScriptedAnswer answer) {
        _shared->answers.insert("http://a.example/", std::move(answer));
        _client = std::make_unique<ScriptedHttpClient>(_shared);
        HttpRequest request;
        request.url = QUrl("http://a.example/");
        return runTask(_client->get(request));
    }
    std::unique_ptr<ScriptedHttpClient> _client;
};

TEST_F(ReadUpToTest, StopsAtTheChunkThatReachesTheLimitAndKeepsItWhole) {
    const QByteArray chunk(30000, 'x');
    const QByteArray sample =
        runTask(_readUpTo(response({.chunks = {chunk, chunk, chunk}}), 49152, _clock));
    EXPECT_EQ(sample.size(), 60000);
    EXPECT_EQ(_shared->reads, 2);
}

TEST_F(ReadUpToTest, EndsAtTheBodyEndOrAnError) {
    EXPECT_EQ(runTask(_readUpTo(response({.chunks = {"ab", "cd"}}), 49152, _clock)), "abcd");
    auto failing = response({.chunks = {"ab"}, .bodyEnds = false});
    _client->closeForcibly();
    EXPECT_EQ(runTask(_readUpTo(failing, 49152, _clock)), "");
}

TEST_F(ReadUpToTest, SilentBodyEndsTheSampleAfterSixSeconds) {
    std::optional<QByteArray> sample;
    auto silent = response({.chunks = {"start"}, .bodyEnds = false});
    auto task = storeResult(_readUpTo(silent, 49152, _clock), sample);
    _clock.advance(5999ms);
    EXPECT_FALSE(sample);
    _clock.advance(1ms);
    runTask(std::move(task));
    EXPECT_EQ(sample, "start");
    _client->closeForcibly();  // the abandoned read ends with the client
    ManualClock::drain();
}

}  // namespace
