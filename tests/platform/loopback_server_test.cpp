/*
 * Plays the part of a media player that connects to LoopbackServer with raw sockets, so that the
 * exact bytes in both directions can be checked. A complete request head for the served path
 * reaches the handler as a StreamRequest; other paths get a 404 and malformed heads a 400 without
 * the handler being called. The test then writes to the request's response and watches whenDone
 * for its end. Sockets run in real time, while the limit on the head follows a manual clock.
 */
#include <gtest/gtest.h>

#include <QTcpSocket>

#include "platform/loopback_server.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/wait_until.h"

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

class LoopbackServerTest : public ::testing::Test {
protected:
    static inline const QByteArray served = "/0f1e2d3c/stream.aac";

    void SetUp() override {
        server.onRequest(served,
                         [this](StreamRequest request) { requests.push_back(std::move(request)); });
        port = runTask(server.listen());
    }

    // A connected player socket that has sent `head`.
    std::unique_ptr<QTcpSocket> connectAndSend(const QByteArray& head) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        socket->write(head);
        return socket;
    }

    // Collects bytes on each poll until the peer has closed. The last readAll picks up what
    // arrived together with the close. If the wait runs out first, the bytes received so far are
    // returned, and the caller's comparison decides.
    static QByteArray readUntilClosed(QTcpSocket& socket) {
        QByteArray received;
        waitUntil([&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        });
        return received + socket.readAll();
    }

    // The clock must stay declared before the server, whose initialiser uses it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    LoopbackServer server{clock};
    quint16 port = 0;
    std::vector<StreamRequest> requests;
};

TEST_F(LoopbackServerTest, AnswersWithAChunkedStreamAndTakesTheRange) {
    // The head arrives in two pieces and lacks its blank line at first, so the server has to keep
    // the first part and wait for the rest.
    auto player = connectAndSend("GET " + served + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ManualClock::drain();
    EXPECT_TRUE(requests.empty()) << "the head is not complete yet";
    player->write("Range: bytes=1000-\r\nIcy-MetaData: 1\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }));
    EXPECT_EQ(requests[0].range, QByteArray("bytes=1000-"));

    auto response = requests[0].response;
    response->setContentType("audio/aac");
    EXPECT_TRUE(response->write("hello"));
    EXPECT_TRUE(response->write("0123456789abcdefg"));
    bool done = false;
    response->whenDone([&] { done = true; });
    runTask(response->close());
    // Each write becomes one chunk, with its length in hexadecimal: "hello" is 5, and the 17
    // characters of the second write are 11. close() adds the zero-length chunk that ends the
    // body.
    EXPECT_EQ(readUntilClosed(*player),
              "HTTP/1.1 200 OK\r\ncontent-type: audio/aac\r\ntransfer-encoding: chunked\r\n"
              "cache-control: no-cache\r\n\r\n5\r\nhello\r\n11\r\n0123456789abcdefg\r\n0\r\n\r\n");
    EXPECT_TRUE(waitUntil([&] { return done; }));
    // Once the response is done, a write is refused through its return value and does not throw.
    EXPECT_FALSE(response->write("late"));
}

TEST_F(LoopbackServerTest, ARequestWithoutRangeHasNone) {
    // HEAD and HTTP/1.0 are accepted as well and reach the handler like any other request for the
    // path.
    auto player = connectAndSend("HEAD " + served + " HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }));
    EXPECT_EQ(requests[0].range, std::nullopt);
}

TEST_F(LoopbackServerTest, AnswersEveryOtherPathWith404AndLeavesTheServedOneAlone) {
    auto player = connectAndSend("GET " + served + " HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }));
    // The path must match exactly: a query, a trailing slash, another extension and the absolute
    // form of the URL are each refused.
    const QByteArray others[] = {
        "/",           "/stream.aac",           "/0f1e2d3c/stream.mp3",
        served + "?x", "/0f1e2d3c/stream.aac/", "http://127.0.0.1" + served};
    for (const QByteArray& path : others) {
        auto intruder = connectAndSend("GET " + path + " HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(readUntilClosed(*intruder).startsWith("HTTP/1.1 404 Not Found\r\n"))
            << path.toStdString();
    }
    EXPECT_EQ(requests.size(), 1u);
    // The first player's stream is still open after the refused requests.
    EXPECT_TRUE(requests[0].response->write("audio"));

    // A second server without a handler: it listens, but has no path to match, so the path served
    // elsewhere is not found here.
    LoopbackServer unserved(clock);
    const quint16 unservedPort = runTask(unserved.listen());
    QTcpSocket early;
    early.connectToHost(QHostAddress::LocalHost, unservedPort);
    ASSERT_TRUE(waitUntil([&] { return early.state() == QAbstractSocket::ConnectedState; }));
    early.write("GET " + served + " HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(readUntilClosed(early).startsWith("HTTP/1.1 404 Not Found\r\n"))
        << "nothing is served before a path is given";
}

TEST_F(LoopbackServerTest, RejectsMalformedAndOversizedHeadsWith400) {
    // The filler value alone is as long as the largest allowed head, so the whole head is over the
    // limit whatever the other lines take.
    const QByteArray oversized =
        "GET / HTTP/1.1\r\nX-Filler: " + QByteArray(LoopbackServer::maxHeadBytes, 'a') + "\r\n\r\n";
    // The two Range lines differ only in case and so count as a duplicate. One row ends its
    // request line with a bare line feed, which is rejected even though the rest is well formed.
    const QByteArray cases[] = {
        "garbage\r\n\r\n",
        "GET /\r\n\r\n",
        "GET / FTP/1.0\r\n\r\n",
        "GET / HTTP/1.1\r\nno colon here\r\n\r\n",
        "GET / HTTP/1.1\r\nrange: bytes=0-\r\nRange: bytes=5-\r\n\r\n",
        "GET / HTTP/1.1\nHost: x\r\n\r\n",
        oversized,
    };
    for (const QByteArray& head : cases) {
        auto player = connectAndSend(head);
        EXPECT_TRUE(readUntilClosed(*player).startsWith("HTTP/1.1 400 Bad Request\r\n"))
            << head.left(60).toStdString();
    }
    EXPECT_TRUE(requests.empty());
}

TEST_F(LoopbackServerTest, ClosesAConnectionThatSendsNoHeadWithinTenSeconds) {
    auto player = connectAndSend("GET / HTTP/1.1\r\n");
    // One millisecond short of the limit the connection is still open. The next one closes it
    // without any bytes, so a slow client gets no 400.
    clock->advance(LoopbackServer::headTimeLimit - 1ms);
    EXPECT_EQ(player->state(), QAbstractSocket::ConnectedState);
    clock->advance(1ms);
    EXPECT_TRUE(readUntilClosed(*player).isEmpty());
    EXPECT_TRUE(requests.empty());
}

TEST_F(LoopbackServerTest, APlayerThatLeavesEndsItsResponse) {
    auto player = connectAndSend("GET " + served + " HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }));
    auto response = requests[0].response;
    bool done = false;
    response->whenDone([&] { done = true; });
    player->abort();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(response->write("audio"));
}

TEST_F(LoopbackServerTest, ClosingTheServerAbortsOpenResponsesAndStopsListening) {
    auto player = connectAndSend("GET " + served + " HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }));
    bool done = false;
    requests[0].response->whenDone([&] { done = true; });
    runTask(server.close());
    EXPECT_TRUE(waitUntil([&] { return done; }));
    // Waits for the player's end to close as well before a new connection is tried.
    readUntilClosed(*player);

    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    // connectToHost leaves the unconnected state at once, so a return to it means that the attempt
    // failed.
    EXPECT_TRUE(waitUntil([&] { return late.state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
