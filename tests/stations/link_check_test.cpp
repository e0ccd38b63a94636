/*
 * Runs link checks and the body sampler against scripted HTTP answers and a clock moved by hand,
 * so no network or long wait is involved. Tests queue answers by URL, run the check to its end and
 * compare the whole result, often also the recorded exchanges and the numbers of clients made and
 * closed. Tests of time limits keep the pending task instead, move the clock to one millisecond
 * before the limit and then across it, and only afterwards wait for the task.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "stations/link_check.h"
#include "support/diagnostic_capture.h"
#include "support/fake_http_client.h"
#include "support/manual_clock.h"
#include "support/media_fixtures.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace orvanta {
// Must stay in the namespace of LinkCheck, where GoogleTest finds it by argument-dependent lookup
// for its failure messages. A dash stands for a missing URL, name or problem.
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

// Headers passed by a caller replace the default list, they do not add to it. A call with just an
// icy-name therefore sends no content type.
FakeAnswer stream(QList<std::pair<QByteArray, QByteArray>> headers = {
                      {"content-type", "audio/mpeg"}}) {
    return FakeAnswer::body(200, {kMp3}, std::move(headers));
}
FakeAnswer body(const char* contentType, QByteArray text) {
    return FakeAnswer::body(200, {std::move(text)}, {{"content-type", contentType}});
}
FakeAnswer status(int code) {
    return FakeAnswer::body(code, {"gone"});
}
FakeAnswer error(std::exception_ptr error) {
    return FakeAnswer::refuse(std::move(error));
}
// A head and `chunks`, then a body that stays open until the client is closed.
FakeAnswer endless(std::vector<QByteArray> chunks) {
    FakeAnswer answer = FakeAnswer::open();
    answer.chunks = std::move(chunks);
    return answer;
}

template <typename T>
QCoro::Task<> storeResult(QCoro::Task<T> task, std::optional<T>& result) {
    // Lets a test see whether a task has finished without waiting for it: the optional stays empty
    // until then. QCoro tasks start at once, so the check is already under way when the test first
    // moves the clock. The optional must outlive the task, which writes to it through the
    // reference.
    result = co_await std::move(task);
}

class LinkCheckTest : public ::testing::Test {
protected:
    // Answers the next request for `url`; each answer serves one request.
    void answer(const QString& url, FakeAnswer answer) {
        // A URL that is requested twice needs two answers queued.
        _http.script(QUrl(url), std::move(answer));
    }

    LinkCheck check(const QString& text) {
        return runTask(checkLink(text, LinkCheckContext{*_clock, _http.factory()}));
    }

    // Declared before _http because members are initialised in this order and the fake HTTP side
    // is built from the clock.
    std::shared_ptr<ManualClock> _clock = std::make_shared<ManualClock>();
    FakeHttp _http{_clock};
};

TEST_F(LinkCheckTest, StreamGivesCanonicalUrlAndIcyName) {
    answer("http://radio.example/live",
           stream({{"Content-Type", "audio/mpeg"}, {"icy-name", "Radio XY - 128 kbps"}}));
    // The outer spaces go, scheme and host become lower case, the default port 80 is dropped and
    // /a/../live shrinks to /live. The scripted answer is found under that canonical URL. The name
    // loses its " - 128 kbps" ending.
    EXPECT_EQ(check("  HTTP://Radio.Example:80/a/../live "),
              LinkCheck::success("http://radio.example/live", "Radio XY", false));

    ASSERT_EQ(_http.exchanges().size(), 1u);
    const HttpRequest& request = _http.exchanges().front()->request;
    EXPECT_EQ(request.connectTimeout, 8s);
    EXPECT_EQ(request.maxRedirects, 5);
    EXPECT_TRUE(
        request.headers.contains(std::pair<QByteArray, QByteArray>("user-agent", "Orvanta/1.0.0")));
    EXPECT_TRUE(request.headers.contains(std::pair<QByteArray, QByteArray>("icy-metadata", "1")));
    // Equal counts mean that no probe left its client open.
    EXPECT_EQ(_http.clientsClosed(), _http.clientsMade());
}

TEST_F(LinkCheckTest, FailuresOfTheRequest) {
    answer("http://a.example/404", status(404));
    answer("http://a.example/refused",
           error(std::make_exception_ptr(NetworkError("refused", FailureKind::refused))));
    answer("http://a.example/tls", error(std::make_exception_ptr(TlsError("bad cert"))));
    // Two icy-metaint headers with different values give no usable interval, so the cause is
    // broken even though the status is 200.
    answer("http://a.example/twice",
           FakeAnswer::body(200, {}, {{"icy-metaint", "1"}, {"icy-metaint", "2"}}));
    const std::pair<const char*, Failure> unreachable[] = {
        {"http://a.example/404", {FailureKind::httpStatus, 404}},
        {"http://a.example/refused", {FailureKind::refused}},
        {"http://a.example/tls", {FailureKind::tls}},
        {"http://a.example/twice", {FailureKind::broken}},
    };
    for (const auto& [link, cause] : unreachable)
        EXPECT_EQ(check(link), LinkCheck::unreachable(cause)) << link;
    // The doubled interval counts only where frames are looked for.
    answer("http://a.example/twice.m3u",
           FakeAnswer::body(200, {"http://a.example/s\n"},
                            {{"icy-metaint", "1"}, {"icy-metaint", "2"}}));
    answer("http://a.example/s", stream());
    EXPECT_EQ(check("http://a.example/twice.m3u"),
              LinkCheck::success("http://a.example/s", std::nullopt, false));
    // These fail as text, before there is a URL to ask for, so no answers are queued: a foreign
    // scheme, a missing host, a space inside and an empty string.
    for (const char* link : {"ftp://a.example/x", "http://", "a b", ""})
        EXPECT_EQ(check(link), LinkCheck::failure(LinkProblem::invalid)) << link;
    EXPECT_EQ(_http.clientsClosed(), _http.clientsMade());
}

TEST_F(LinkCheckTest, UnexpectedErrorIsReportedAsUnreachableAndLogged) {
    // An exception that is neither a network nor a TLS error must not escape from the check. It
    // becomes the cause broken, and its text goes to the log. The link typed without a scheme is
    // looked up as http.
    answer("http://a.example", error(std::make_exception_ptr(std::logic_error("boom"))));
    DiagnosticCapture log;
    EXPECT_EQ(check("a.example"), LinkCheck::unreachable({FailureKind::broken}));
    EXPECT_EQ(log.lines(), QStringList{"[stations] provjera linka nije uspjela: boom"});
}

TEST_F(LinkCheckTest, ServerWithoutResponseHeadTimesOutOnTheClock) {
    answer("http://a.example/", FakeAnswer::silent());
    std::optional<LinkCheck> result;
    auto task = storeResult(
        checkLink("http://a.example/", LinkCheckContext{*_clock, _http.factory()}), result);
    // Together the two steps pin the limit at exactly ten seconds: still pending at 9999 ms, over
    // at 10000 ms.
    _clock->advance(9999ms);
    EXPECT_FALSE(result);
    _clock->advance(1ms);
    runTask(std::move(task));
    EXPECT_EQ(result, LinkCheck::unreachable({FailureKind::timedOut}));
    EXPECT_EQ(_http.clientsClosed(), 1);
}

TEST_F(LinkCheckTest, LiveStreamIsSampledAndClosed) {
    // Five chunks make 43885 bytes and the sixth brings 52662, past the 49152 bytes that the
    // sampler tests below use as limit. The body stays open after that, so a seventh read would
    // find nothing and wait.
    answer("http://a.example/live", endless({kMp3, kMp3, kMp3, kMp3, kMp3, kMp3}));
    EXPECT_EQ(check("http://a.example/live"),
              LinkCheck::success("http://a.example/live", std::nullopt, false));
    EXPECT_EQ(_http.last()->reads(), 6);  // 6 × 8777 bytes reach the limit
    EXPECT_EQ(_http.clientsClosed(), 1);
}

TEST_F(LinkCheckTest, PlaylistTriesAtMostThreeEntriesInOrder) {
    // The refused first entry leads on to the second, which is relative and resolves against the
    // folder of the playlist: good.mp3 becomes /list/good.mp3. The stream sends no icy-name, so
    // Title1 supplies the name, although the entry that plays is File2.
    answer("http://a.example/list/x.pls",
           body("audio/x-scpls",
                "[playlist]\nFile1=http://dead.example/\nFile2=good.mp3\nTitle1=My Radio\n"));
    answer("http://dead.example/", FakeAnswer::refuse("connection refused"));
    answer("http://a.example/list/good.mp3", stream());
    EXPECT_EQ(check("http://a.example/list/x.pls"),
              LinkCheck::success("http://a.example/list/good.mp3", "My Radio", false));

    answer("http://a.example/named.m3u", body("text/plain", "#EXTM3U\nhttp://b.example/s\n"));
    // The literal is split because a hex escape takes in as many hex digits as follow: unsplit,
    // the letters "de" would become part of \xbe.
    answer("http://b.example/s", stream({{"icy-name",
                                          "Radio Gora\xc5\xbe"
                                          "de"}}));
    EXPECT_EQ(check("http://a.example/named.m3u"),
              LinkCheck::success("http://b.example/s", QString::fromUtf8("Radio Goražde"), false));

    // The three entries tried fail in different ways: a 404, a web page and an Ogg stream. The 404
    // does not turn the result into unreachable, as the other servers did answer. The fourth entry
    // would be the next one, but the limit of three is used up.
    answer("http://a.example/bad.m3u", body("audio/x-mpegurl",
                                            "http://b.example/404\nhttp://b.example/page\nhttp://"
                                            "b.example/ogg\nhttp://b.example/s\n"));
    answer("http://b.example/404", status(404));
    answer("http://b.example/page", body("text/html", "<html></html>"));
    answer("http://b.example/ogg", body("application/ogg", fixtureBytes("vorbis_44100.ogg")));
    // Exchanges add up over the whole test, so only the difference belongs to this check.
    const std::size_t before = _http.exchanges().size();
    EXPECT_EQ(check("http://a.example/bad.m3u"), LinkCheck::failure(LinkProblem::unsupported));
    EXPECT_EQ(_http.exchanges().size() - before,
              4u);  // the playlist and three entries, not the fourth

    answer("http://a.example/empty.m3u", body("audio/x-mpegurl", "#EXTM3U\n# only comments\n"));
    EXPECT_EQ(check("http://a.example/empty.m3u"), LinkCheck::failure(LinkProblem::emptyPlaylist));
    EXPECT_EQ(_http.clientsClosed(), _http.clientsMade());
}

TEST_F(LinkCheckTest, NamesFromTheServerArriveAsCleanLines) {
    // Escape, bell and delete characters vanish while the printable rest of the sequences stays,
    // hence "]0;owned" and "[2J". The \x7f in front of " - 128 kbps" does not keep that ending
    // from being cut.
    answer("http://a.example/esc",
           stream({{"icy-name", "\x1b]0;owned\x07Radio\x1b[2J XY\x7f - 128 kbps"}}));
    EXPECT_EQ(check("http://a.example/esc"),
              LinkCheck::success("http://a.example/esc", "]0;ownedRadio[2J XY", false));

    // Names are cut at 200 characters, however long the header is.
    answer("http://a.example/long", stream({{"icy-name", QByteArray(60000, 'n')}}));
    EXPECT_EQ(check("http://a.example/long"),
              LinkCheck::success("http://a.example/long", QString(200, 'n'), false));

    // The vertical tab between the words turns into a space, whereas the other control characters
    // disappear. The ", tel 061" part is cut off like the bit rate above.
    answer("http://a.example/x.pls",
           body("audio/x-scpls",
                "[playlist]\nFile1=http://a.example/s\nTitle1=\x1bMy\x0bRadio\x07, tel 061\x7f\n"));
    answer("http://a.example/s", stream());
    EXPECT_EQ(check("http://a.example/x.pls"),
              LinkCheck::success("http://a.example/s", "My Radio", false));
}

TEST_F(LinkCheckTest, PlaylistsNestTwoLevelsDeep) {
    for (int round = 0; round < 2; ++round) {  // both checks below go through 0.m3u and 1.m3u
        answer("http://a.example/0.m3u", body("audio/x-mpegurl", "1.m3u\n"));
        answer("http://a.example/1.m3u", body("audio/x-mpegurl", "stream\n"));
    }
    // One answer is enough, since only the first check gets this far. Starting from deeper.m3u,
    // 1.m3u is already the third playlist in the chain, so its entry is not followed and the check
    // ends as unsupported.
    answer("http://a.example/stream", stream());
    EXPECT_EQ(check("http://a.example/0.m3u"),
              LinkCheck::success("http://a.example/stream", std::nullopt, false));

    answer("http://a.example/deeper.m3u", body("audio/x-mpegurl", "0.m3u\n"));
    EXPECT_EQ(check("http://a.example/deeper.m3u"), LinkCheck::failure(LinkProblem::unsupported));
}

TEST_F(LinkCheckTest, NestedPlaylistsOfDeadLinksEndAsUnreachableAfterThirtySeconds) {
    // Three playlists of three links that never answer: 90 s of head time-outs one by one.
    QByteArray lists;
    for (int list = 1; list <= 3; ++list) {
        const QByteArray name = "p" + QByteArray::number(list) + ".m3u";
        lists += name + "\n";
        QByteArray links;
        // The numbers 11 to 13, 21 to 23 and 31 to 33 make nine different URLs. No answers are
        // queued for them, so each request that is made stays pending.
        for (int link = 1; link <= 3; ++link)
            links += "http://silent.example/" + QByteArray::number(list * 10 + link) + "\n";
        answer("http://a.example/" + name, body("audio/x-mpegurl", links));
    }
    answer("http://a.example/top.m3u", body("audio/x-mpegurl", lists));
    std::optional<LinkCheck> result;
    auto task = storeResult(
        checkLink("http://a.example/top.m3u", LinkCheckContext{*_clock, _http.factory()}), result);
    // By now two links have timed out, at 10 and 20 s, and the third is pending. Its own limit and
    // that of the whole check both fall at 30 s.
    _clock->advance(29999ms);
    EXPECT_FALSE(result);
    // Taken just before the limit, so the comparisons below also catch a probe of the next link
    // started in the last millisecond.
    const std::size_t requests = _http.exchanges().size();
    const int clients = _http.clientsMade();
    _clock->advance(1ms);
    runTask(std::move(task));
    EXPECT_EQ(result, LinkCheck::unreachable({FailureKind::timedOut}));
    EXPECT_EQ(_http.clientsClosed(), _http.clientsMade());

    // Nothing of the check goes on: no further probe, no timer left on the clock.
    _clock->advance(90s);
    EXPECT_EQ(_http.exchanges().size(), requests);
    EXPECT_EQ(_http.clientsMade(), clients);
    EXPECT_EQ(_clock->pendingTimers(), 0u);
}

TEST_F(LinkCheckTest, HlsNeedsItsHeader) {
    answer("http://a.example/live.m3u8",
           body("application/vnd.apple.mpegurl", "#EXTM3U\n#EXT-X-VERSION:3\n"));
    // A path ending in .m3u8 is not enough: without the #EXTM3U header the body does not count as
    // HLS.
    answer("http://a.example/error.m3u8", body("text/html", "<!doctype html><p>Error</p>"));
    EXPECT_EQ(check("http://a.example/live.m3u8"),
              LinkCheck::success("http://a.example/live.m3u8", std::nullopt, true));
    EXPECT_EQ(check("http://a.example/error.m3u8"), LinkCheck::failure(LinkProblem::unsupported));
}

// Calls the sampler directly on a response, without the classification and playlist handling of a
// whole check.
class ReadUpToTest : public LinkCheckTest {
protected:
    std::shared_ptr<HttpResponse> response(FakeAnswer script) {
        answer("http://a.example/", std::move(script));
        _client = _http.factory()();
        HttpRequest request;
        request.url = QUrl("http://a.example/");
        return runTask(_client->get(request));
    }
    // Held by the fixture because the body is read after response() has returned, and because
    // closing the client is how a test ends an open body.
    std::unique_ptr<HttpClient> _client;
};

TEST_F(ReadUpToTest, StopsAtTheChunkThatReachesTheLimitAndKeepsItWhole) {
    // After one chunk the sample has 30000 bytes, below 49152; the second brings it to 60000 and
    // ends the reading. The sample is not trimmed to the limit, and the third chunk is never asked
    // for.
    const QByteArray chunk(30000, 'x');
    const QByteArray sample =
        runTask(_readUpTo(response(FakeAnswer::body(200, {chunk, chunk, chunk})), 49152, *_clock));
    EXPECT_EQ(sample.size(), 60000);
    EXPECT_EQ(_http.last()->reads(), 2);
}

TEST_F(ReadUpToTest, EndsAtTheBodyEndOrAnError) {
    EXPECT_EQ(runTask(_readUpTo(response(FakeAnswer::body(200, {"ab", "cd"})), 49152, *_clock)),
              "abcd");
    auto failing = response(endless({"ab"}));
    // Closed before the first read, so even the chunk "ab" is not delivered. The sampler returns
    // what it has, here nothing, and lets no exception out.
    _client->closeForcibly();
    EXPECT_EQ(runTask(_readUpTo(failing, 49152, *_clock)), "");
}

TEST_F(ReadUpToTest, SilentBodyEndsTheSampleAfterSixSeconds) {
    std::optional<QByteArray> sample;
    // The one chunk is there at once and then nothing follows. When the time limit ends the wait,
    // the bytes read so far are returned, not thrown away.
    auto silent = response(endless({"start"}));
    auto task = storeResult(_readUpTo(silent, 49152, *_clock), sample);
    _clock->advance(5999ms);
    EXPECT_FALSE(sample);
    _clock->advance(1ms);
    runTask(std::move(task));
    EXPECT_EQ(sample, "start");
    _client->closeForcibly();  // the abandoned read ends with the client
    ManualClock::drain();
}

}  // namespace
