/*
 * Runs CurlHttpClient against a local TestStation over real sockets and checks what comes back. A
 * test sets a route on the station, builds a request, gets a response once the head has arrived,
 * and then reads the body chunk by chunk until an empty optional marks the end. The tests cover
 * headers, redirects, address pinning, refused schemes, certificates, time limits, forced closing
 * and holding back a fast sender. Failures surface as exceptions from the awaited task, so the
 * tests tell NetworkError, TlsError, TimeoutError and HttpError apart by what they catch.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>

#include "platform/curl_http_client.h"
#include "platform/curl_transfer.h"
#include "platform/errors.h"
#include "support/generated_frames.h"
#include "support/media_fixtures.h"
#include "support/run_task.h"
#include "support/stalled_listener.h"
#include "support/test_station.h"

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

// Joins chunks until read() returns no value. The loop tests whether a chunk is present, not
// whether it has bytes, so an empty chunk would not end it. The response is held by reference
// across each suspension and must outlive the task; callers meet this by running the task to its
// end in the same expression.
QCoro::Task<QByteArray> readAll(HttpResponse& response) {
    QByteArray body;
    while (auto chunk = co_await response.read())
        body += *chunk;
    co_return body;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Gives the common starting point that tests then alter: a station URL and two headers. The
    // header names differ in case on purpose, since the tests look them up in other spellings.
    HttpRequest request(const QString& path) {
        HttpRequest request;
        request.url = station.url(path);
        request.headers = {{"Icy-MetaData", "1"}, {"user-agent", "Orvanta/1.0.0"}};
        return request;
    }
    // Waits for the head only. The body is still to be read from the returned response, and a
    // failure before the head is thrown from here.
    std::unique_ptr<HttpResponse> get(HttpRequest request) {
        return runTask(client.get(std::move(request)));
    }
    // Builds the Host header value expected on the wire. The station listens on a port that is not
    // the default for HTTP, so the port is part of the header.
    QByteArray hostPort(const char* host) const {
        return QByteArray(host) + ':' + QByteArray::number(station.port());
    }

    // The station is declared before the client, so the client is destroyed first and its
    // connections go while the station still exists.
    TestStation station;
    CurlHttpClient client;
    // 100 bytes at once, then nothing for a second: a read after the first waits.
    const Route trickle{.body = mp3Frames(1), .loop = true, .burstBytes = 100, .bytesPerSecond = 1};
};

TEST_F(CurlHttpClientTest, DeliversStatusHeadersAndBodyAndSendsTheRequestHeaders) {
    const QByteArray body = mp3Frames(200);
    station.setRoute("/stream",
                     Route{.headers = {{"Content-Type", "audio/mpeg"}, {"icy-name", "Radio Test"}},
                           .body = body});
    auto response = get(request("/stream"));
    EXPECT_EQ(response->status(), 200);
    EXPECT_EQ(response->url(), station.url("/stream"));
    EXPECT_EQ(response->headers().value("content-type"), "audio/mpeg");
    EXPECT_EQ(response->headers().value("ICY-NAME"), "Radio Test");
    // A header the station did not send gives no value, which differs from an empty one.
    EXPECT_EQ(response->headers().value("icy-metaint"), std::nullopt);
    EXPECT_EQ(runTask(readAll(*response)), body);
    EXPECT_EQ(runTask(response->read()), std::nullopt) << "the end stays the end";

    // This must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(station.requests().size(), 1);
    const auto& sent = station.requests().front();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.header("icy-metadata"), "1");
    EXPECT_EQ(sent.header("User-Agent"), "Orvanta/1.0.0");
}

TEST_F(CurlHttpClientTest, RunsSeveralRequestsAtOnce) {
    station.setRoute("/slow", Route{.body = mp3Frames(20), .bytesPerSecond = 40000});
    station.setRoute("/quick", Route{.body = "quick"});
    // Both requests are started before either is waited for. The quick one is then collected first
    // while the slow body is still being paced at 40,000 bytes a second, and neither body may end
    // up in the other's response.
    auto slow = client.get(request("/slow"));
    auto quick = client.get(request("/quick"));
    auto quickResponse = runTask(std::move(quick));
    auto slowResponse = runTask(std::move(slow));
    EXPECT_EQ(runTask(readAll(*quickResponse)), "quick");
    EXPECT_EQ(runTask(readAll(*slowResponse)), mp3Frames(20));
}

TEST_F(CurlHttpClientTest, IgnoresProxiesNamedByTheEnvironment) {
    station.setRoute("/s", Route{.body = "direct"});
    // Nothing is expected to listen on port 1, so a request sent through either proxy would fail
    // to connect. The http_proxy name is in lower case because curl ignores the upper-case form.
    qputenv("http_proxy", "http://127.0.0.1:1");
    qputenv("ALL_PROXY", "http://127.0.0.1:1");
    std::unique_ptr<HttpResponse> response;
    // The expectation catches an exception instead of letting it leave the test, so both variables
    // are unset in any case and cannot affect later tests. The null check follows the clean-up for
    // the same reason.
    EXPECT_NO_THROW(response = get(request("/s")));
    qunsetenv("http_proxy");
    qunsetenv("ALL_PROXY");
    ASSERT_TRUE(response);
    EXPECT_EQ(runTask(readAll(*response)), "direct");
}

// An error status is an answer, not an exception: 404 and 503 come back as a normal response whose
// body can still be read. The ICY status line, used by Shoutcast-style stations, must be parsed
// like an HTTP one.
TEST_F(CurlHttpClientTest, ReportsTheStatusOfEveryAnswerIcyIncluded) {
    const std::pair<QByteArray, int> cases[] = {
        {"ICY 200 OK", 200},
        {"HTTP/1.1 404 Not Found", 404},
        {"HTTP/1.0 503 Service Unavailable", 503},
    };
    for (const auto& [statusLine, status] : cases) {
        station.setRoute("/s", Route{.statusLine = statusLine, .body = "abc"});
        auto response = get(request("/s"));
        EXPECT_EQ(response->status(), status) << statusLine.constData();
        EXPECT_EQ(runTask(readAll(*response)), "abc") << statusLine.constData();
    }
}

TEST_F(CurlHttpClientTest, AHeaderThatOccursTwiceFailsOnlyWhenRead) {
    station.setRoute(
        "/s",
        Route{.headers = {{"icy-name", "A"}, {"Icy-Name", "B"}, {"icy-br", "128"}}, .body = "x"});
    // The two spellings of icy-name count as one header with two values, A and B. Getting the
    // response still succeeds; only asking for that name throws, and the single icy-br remains
    // readable.
    auto response = get(request("/s"));
    EXPECT_THROW(response->headers().value("icy-name"), HttpError);
    EXPECT_EQ(response->headers().value("icy-br"), "128");
}

// The chain has two hops, /a to /b to /c. The first target is relative and the second absolute, so
// both forms have to be resolved.
TEST_F(CurlHttpClientTest, FollowsRedirectsUpToTheLimit) {
    station.setRoute("/a", Route::redirect("/b", "HTTP/1.1 301 Moved Permanently"));
    station.setRoute(
        "/b", Route::redirect(station.url("/c").toEncoded(), "HTTP/1.1 307 Temporary Redirect"));
    station.setRoute("/c", Route{.headers = {{"icy-name", "End"}}, .body = "end"});

    auto response = get(request("/a"));
    EXPECT_EQ(response->status(), 200);
    EXPECT_EQ(response->url(), station.url("/c"));
    EXPECT_EQ(response->headers().value("icy-name"), "End") << "headers of the final answer only";
    EXPECT_EQ(response->headers().value("location"), std::nullopt);
    EXPECT_EQ(runTask(readAll(*response)), "end");

    auto limited = request("/a");
    // One allowed redirect covers /a to /b; the second hop to /c goes over the limit and throws
    // HttpError instead of handing back the 307 answer.
    limited.maxRedirects = 1;
    EXPECT_THROW(get(limited), HttpError);
}

TEST_F(CurlHttpClientTest, PinsOnlyTheGivenHostWhileTheRequestKeepsItsName) {
    // Neither name resolves: the first only reaches the station through the pin.
    const auto port = QString::number(station.port());
    // The redirect leaves the pinned name for localhost, which has to be resolved the ordinary
    // way.
    station.setRoute("/a", Route::redirect("http://localhost:" + port.toLatin1() + "/b"));
    station.setRoute("/b", Route{.body = "pinned"});
    station.setRoute("/away",
                     Route::redirect("http://elsewhere.invalid:" + port.toLatin1() + "/b"));

    auto pinned = request("/a");
    pinned.url = QUrl("http://station.invalid:" + port + "/a");
    // The pin supplies the address to connect to for this one host name. The URL keeps its name,
    // which is why the station still sees station.invalid in the Host header.
    pinned.pin = PinnedAddress{"station.invalid", QHostAddress::LocalHost};
    auto response = get(pinned);
    EXPECT_EQ(response->status(), 200);
    EXPECT_EQ(runTask(readAll(*response)), "pinned");
    ASSERT_EQ(station.requests().size(), 2);
    EXPECT_EQ(station.requests()[0].header("host"), hostPort("station.invalid"));
    EXPECT_EQ(station.requests()[1].header("host"), hostPort("localhost"))
        << "the redirect target was looked up by name";

    // The copy keeps the pin for station.invalid, so /away is reached and answers with a redirect.
    // The target elsewhere.invalid has no pin, and names under .invalid are reserved never to
    // resolve, so the second hop must fail.
    auto away = pinned;
    away.url = QUrl("http://station.invalid:" + port + "/away");
    EXPECT_THROW(get(away), NetworkError) << "the pin must not apply to another host";
    // The single request for /b is the one from the first half; the failed redirect added none.
    EXPECT_EQ(station.requestCount("/b"), 1);
}

TEST_F(CurlHttpClientTest, PinsAnInternationalisedHostGivenInUnicode) {
    station.setRoute("/b", Route{.body = "pinned"});
    auto pinned = request("/b");
    pinned.url = QUrl("http://čvor.šuma.de:" + QString::number(station.port()) + "/b");
    // Guards the premise of the test: QUrl must hand the host back in Unicode. If it gave the
    // ASCII form, the pin would match trivially and nothing would be tested.
    ASSERT_EQ(pinned.url.host(), "čvor.šuma.de");
    pinned.pin = PinnedAddress{pinned.url.host(), QHostAddress::LocalHost};
    auto response = get(pinned);
    EXPECT_EQ(runTask(readAll(*response)), "pinned");
    // On the wire the name is in its ASCII-compatible form, so the Unicode name in the pin has to
    // match a host that is sent in another spelling.
    EXPECT_EQ(station.requests()[0].header("host"),
              hostPort(QUrl::toAce("čvor.šuma.de").constData()));
}

// Each target is tried twice, as the request's own URL and as the Location of a redirect, because
// the limit on schemes has to hold for both ways in.
TEST_F(CurlHttpClientTest, RefusesSchemesOtherThanHttpAlsoAsRedirectTarget) {
    const QByteArray targets[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"};
    for (const auto& target : targets) {
        auto direct = request("/");
        direct.url = QUrl::fromEncoded(target);
        EXPECT_THROW(get(direct), NetworkError) << target.constData();

        station.setRoute("/r", Route::redirect(target));
        EXPECT_THROW(get(request("/r")), NetworkError) << target.constData();
    }
}

TEST_F(CurlHttpClientTest, FailsOnGarbageInPlaceOfAnAnswer) {
    station.setRoute("/g", Route{.raw = QByteArray("\x01\x02\xfe garbage\r\n\r\n")});
    EXPECT_THROW(get(request("/g")), NetworkError);
}

TEST_F(CurlHttpClientTest, RefusesACertificateItCannotVerify) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The certificate is signed by itself and not by an authority known to the system, so
    // verification has nothing to build a chain on.
    tls.setLocalCertificate(QSslCertificate(fixtureBytes("tls/self_signed.crt")));
    tls.setPrivateKey(QSslKey(fixtureBytes("tls/self_signed.key"), QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));

    auto selfSigned = request("/");
    selfSigned.url = QUrl(QStringLiteral("https://localhost:%1/").arg(server.serverPort()));
    // The exception is caught by hand because its object is needed: failureOf must turn it into
    // the tls kind.
    try {
        get(selfSigned);
        ADD_FAILURE() << "an unverifiable certificate was accepted";
    } catch (const TlsError& error) {
        EXPECT_EQ(failureOf(error), Failure{FailureKind::tls});
    }
}

TEST_F(CurlHttpClientTest, ForcedCloseEndsTheWaitForTheHeadAtOnceAndLaterRequests) {
    station.setRoute("/hole", Route{.blackHole = true});
    auto pending = client.get(request("/hole"));
    // Waits until the station has the request, so that the forced close hits the wait for the head
    // and not the connecting. The route never answers, so only the close can end the task.
    runTask(qCoro(&station, &TestStation::requestReceived));
    QElapsedTimer elapsed;
    elapsed.start();
    client.closeForcibly();
    EXPECT_THROW(runTask(std::move(pending)), NetworkError);
    EXPECT_LT(elapsed.elapsed(), 1000);
    // The close is lasting: a new request on the same client fails too.
    EXPECT_THROW(get(request("/hole")), NetworkError);
}

TEST_F(CurlHttpClientTest, ForcedCloseEndsABodyInProgress) {
    station.setRoute("/live", trickle);
    auto response = get(request("/live"));
    // Takes the 100-byte burst. The next read then finds nothing to return and is still waiting
    // when the client closes.
    ASSERT_TRUE(runTask(response->read()).has_value());
    auto reading = response->read();
    client.closeForcibly();
    EXPECT_THROW(runTask(std::move(reading)), NetworkError);
    // A read begun after the close fails as well; it must not report a normal end of the body.
    EXPECT_THROW(runTask(response->read()), NetworkError);
}

TEST_F(CurlHttpClientTest, AResponseOutlivesItsClientAndThenFailsItsReads) {
    station.setRoute("/live", trickle);
    // Uses a client of its own so that it can be destroyed in the middle of the test while the
    // fixture's client lives on.
    auto own = std::make_unique<CurlHttpClient>();
    auto response = runTask(own->get(request("/live")));
    ASSERT_TRUE(runTask(response->read()).has_value());
    auto reading = response->read();
    // Destroys the client while a read is pending. The waiting read must be woken with an error,
    // and the response must not depend on the client for the status it already holds.
    own.reset();
    EXPECT_THROW(runTask(std::move(reading)), NetworkError);
    EXPECT_EQ(response->status(), 200);
}

TEST_F(CurlHttpClientTest, DiscardingAResponseClosesItsConnection) {
    station.setRoute("/live", trickle);
    auto response = get(request("/live"));
    EXPECT_EQ(station.openConnections(), 1);
    response.reset();
    // The station learns of the closed connection through the event loop, so it is given time to
    // run before the count is checked.
    runTask(QCoro::sleepFor(100ms));
    EXPECT_EQ(station.openConnections(), 0);
}

TEST_F(CurlHttpClientTest, ConnectingIsLimited) {
    // A connect to this listener never completes, so the connect limit is what ends the request.
    StalledListener stalled;
    auto slow = request("/");
    slow.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(stalled.port()));
    slow.connectTimeout = 300ms;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_THROW(get(slow), NetworkError);
    // The lower bound shows that the limit was waited for and the connect not refused at once; it
    // leaves 50 ms of slack below the 300 ms limit. The wide upper bound allows for a slow
    // machine.
    EXPECT_GE(elapsed.elapsed(), 250);
    EXPECT_LT(elapsed.elapsed(), 3000);
}

// The listener is told the kind, never curl's English; each kind on a real connection.
TEST_F(CurlHttpClientTest, EachConnectionFailureCarriesItsKind) {
    // Listening on port 0 takes a free port from the system. After close() nothing listens on it,
    // so connecting there is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    StalledListener stalled;
    station.setRoute("/g", Route{.raw = QByteArray("\x01\x02\xfe garbage\r\n\r\n")});
    struct Case {
        const char* name;
        QUrl url;
        FailureKind kind;
    };
    const Case cases[] = {
        {"refused", QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)),
         FailureKind::refused},
        {"connectTimeout", QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(stalled.port())),
         FailureKind::timedOut},
        {"garbage", station.url("/g"), FailureKind::broken},
    };
    for (const auto& [name, url, kind] : cases) {
        auto failing = request("/");
        failing.url = url;
        // Applies to each row but matters for the stalled listener, where it decides how long the
        // case takes.
        failing.connectTimeout = 300ms;
        try {
            get(failing);
            ADD_FAILURE() << name << " did not fail";
        } catch (const NetworkError& error) {
            EXPECT_EQ(error.kind(), kind) << name << ": " << error.what();
        }
    }
}

TEST_F(CurlHttpClientTest, TheHeadWaitIsLimitedWhenAsked) {
    station.setRoute("/hole", Route{.blackHole = true});
    auto bounded = request("/hole");
    bounded.headTimeout = 200ms;
    try {
        get(bounded);
        ADD_FAILURE() << "no time-out";
    } catch (const TimeoutError& error) {
        EXPECT_STREQ(error.what(), "timeout");
    }
    // A timed-out request must also drop its connection; the pause lets the station notice that.
    runTask(QCoro::sleepFor(50ms));
    EXPECT_EQ(station.openConnections(), 0);
}

TEST_F(CurlHttpClientTest, AReaderThatFallsBehindHoldsTheStationBack) {
    const QByteArray source = mp3Frames(2000);
    station.setRoute("/fast", Route{.body = source, .loop = true});
    auto response = get(request("/fast"));
    QByteArray received = *runTask(response->read());

    // The first pause gives the buffers between station and reader time to fill. During the second
    // one nobody reads, so the delivered count must not move; a client that kept buffering without
    // limit would let it grow.
    runTask(QCoro::sleepFor(300ms));
    const qint64 stalledAt = station.bytesDelivered();
    runTask(QCoro::sleepFor(300ms));
    EXPECT_EQ(station.bytesDelivered(), stalledAt) << "the station must be held back";
    EXPECT_LT(stalledAt, 32 * 1024 * 1024);

    const qsizetype total = 16 * source.size();
    while (received.size() < total) {
        auto chunk = runTask(response->read());
        ASSERT_TRUE(chunk.has_value());
        // The buffer may pass its limit by one curl delivery, since curl hands over at most
        // CURL_MAX_WRITE_SIZE bytes at a time.
        EXPECT_LE(chunk->size(), CurlTransfer::bufferLimit + CURL_MAX_WRITE_SIZE);
        received += *chunk;
    }
    // Compares the stream lap by lap with the looped source, so a byte lost, repeated or reordered
    // around a pause shows at its offset. Bytes received past the 16 laps are not compared.
    for (qsizetype offset = 0; offset + source.size() <= total; offset += source.size())
        ASSERT_EQ(received.mid(offset, source.size()), source) << "at " << offset;
}

}  // namespace
