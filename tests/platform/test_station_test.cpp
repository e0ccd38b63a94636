/*
 * Checks a scripted HTTP and ICY server over real loopback sockets and in real time. A test sets
 * the routes it needs on a station, lets `exchange` play the client, drives that coroutine to its
 * end with `runTask`, and then looks at the bytes, the close and the elapsed time. `get` builds
 * the request head and `bodyOf` cuts off the response head, so sizes compare directly with the
 * route's numbers. Nothing here runs on a virtual clock, which is why the timing checks use wide
 * bounds.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QTcpSocket>

#include "support/generated_frames.h"
#include "support/run_task.h"
#include "support/test_station.h"

using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

// A bare client that sends `head` and collects every byte until the station closes or `limit`
// has passed; `at` records the arrival time of the bytes, byte count by elapsed milliseconds.
struct Received {
    QByteArray bytes;
    // Stays false when the loop ended for another reason than the connection, so a test can tell
    // the station's close from its own time limit.
    bool closed = false;
    qint64 elapsedMs = 0;
};

// `head` is taken by value: callers pass temporaries, and the coroutine still needs its arguments
// after its first suspension.
QCoro::Task<Received> exchange(quint16 port, QByteArray head, std::chrono::milliseconds limit,
                               qint64 stopAfterBytes = -1) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The connection is not up yet; QTcpSocket buffers the bytes and sends them once it is.
    socket.write(head);
    Received received;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < limit.count()) {
        // The sleep returns to the event loop, where the socket connects, sends and receives.
        // Without it no byte would arrive.
        co_await QCoro::sleepFor(5ms);
        received.bytes += socket.readAll();
        if (stopAfterBytes >= 0 && received.bytes.size() >= stopAfterBytes)
            break;
        // Checked after the read in the same pass, so bytes that came with the close are already
        // collected. A refused connection ends here too, closed and without bytes.
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            received.closed = true;
            break;
        }
    }
    received.elapsedMs = elapsed.elapsed();
    co_return received;
}

QByteArray get(const QByteArray& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
}

// Needs a complete head. The cut is at the first blank line, so the same four bytes later in the
// audio do no harm.
QByteArray bodyOf(const QByteArray& response) {
    return response.mid(response.indexOf("\r\n\r\n") + 4);
}

TEST(TestStation, InterleavesIcyMetadataNamingEachTitleOnce) {
    TestStation station;
    // 1000 bytes make exactly ten intervals of 100, so the last audio byte is followed by a
    // metadata block as well.
    const QByteArray audio = mp3Frames(3).left(1000);
    station.setRoute("/icy", Route{.statusLine = "ICY 200 OK",
                                   .body = audio,
                                   .metaint = 100,
                                   .titles = {{0, "First"}, {300, "It's second"}}});
    const auto received = runTask(exchange(station.port(), get("/icy"), 3s));
    ASSERT_TRUE(received.closed);
    EXPECT_TRUE(received.bytes.startsWith("ICY 200 OK\r\nicy-metaint: 100\r\n\r\n"));

    QByteArray body = bodyOf(received.bytes), joined;
    QList<std::pair<qsizetype, QByteArray>> titles;
    while (!body.isEmpty()) {
        joined += body.left(100);
        body.remove(0, 100);
        ASSERT_FALSE(body.isEmpty()) << "a block follows every interval";
        // The length byte counts units of 16: a 2 means 32 bytes of text. The cast keeps values
        // above 127 from turning negative where char is signed. Zero means no text, and only the
        // length byte is removed.
        const int length = quint8(body[0]) * 16;
        if (length > 0)
            titles.append({joined.size(), body.mid(1, length)});
        body.remove(0, 1 + length);
    }
    EXPECT_EQ(joined, audio);
    ASSERT_EQ(titles.size(), 2);
    // The title set for offset 0 can only appear after the first whole interval, hence 100. The
    // one for 300 falls on an interval's end and comes right there.
    EXPECT_EQ(titles[0].first, 100);
    EXPECT_TRUE(titles[0].second.startsWith("StreamTitle='First';\0"));
    EXPECT_EQ(titles[0].second.size() % 16, 0);
    EXPECT_EQ(titles[1].first, 300);
    EXPECT_TRUE(titles[1].second.startsWith("StreamTitle='It's second';"));
}

TEST(TestStation, SendsTheBurstAtOnceAndThenPacesInRealTime) {
    TestStation station;
    station.setRoute(
        "/live",
        Route{.body = mp3Frames(50), .loop = true, .burstBytes = 32000, .bytesPerSecond = 16000});
    const auto early = runTask(exchange(station.port(), get("/live"), 150ms));
    EXPECT_GE(bodyOf(early.bytes).size(), 32000);
    // At 16000 bytes a second, 150 ms add about 2400 bytes to the burst; the bound leaves room for
    // half a second's worth.
    EXPECT_LT(bodyOf(early.bytes).size(), 32000 + 16000 / 2);

    const auto later = runTask(exchange(station.port(), get("/live"), 1000ms));
    // After one second about 48000 bytes are due. The bounds accept 44800 up to just under 52800.
    EXPECT_GE(bodyOf(later.bytes).size(), 32000 + 16000 * 8 / 10);
    EXPECT_LT(bodyOf(later.bytes).size(), 32000 + 16000 * 13 / 10);
    EXPECT_FALSE(later.closed);
}

TEST(TestStation, ClosesAfterTheScriptedBytesOrTime) {
    TestStation station;
    const QByteArray source = mp3Frames(10);
    station.setRoute("/bytes", Route{.body = source, .loop = true, .closeAfterBytes = 10000});
    station.setRoute(
        "/time", Route{.body = source, .loop = true, .bytesPerSecond = 8000, .closeAfter = 300ms});

    const auto byBytes = runTask(exchange(station.port(), get("/bytes"), 3s));
    EXPECT_TRUE(byBytes.closed);
    // The limit counts body bytes without the head, and the repeats must join with no byte lost or
    // added.
    EXPECT_EQ(bodyOf(byBytes.bytes), (source + source + source).left(10000));

    const auto byTime = runTask(exchange(station.port(), get("/time"), 3s));
    EXPECT_TRUE(byTime.closed);
    EXPECT_GE(byTime.elapsedMs, 280);
    EXPECT_LT(byTime.elapsedMs, 1500);
}

TEST(TestStation, AnswersUnknownPathsMalformedAndOversizedHeads) {
    TestStation station;
    // The last head is well formed apart from its size, and its path has no route: the 400 shows
    // that the size decides before the path does.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {get("/nowhere"), "HTTP/1.1 404 "},
        {"NONSENSE\r\n\r\n", "HTTP/1.1 400 "},
        {"GET / HTTP/1.1\r\nX: " + QByteArray(17000, 'a') + "\r\n\r\n", "HTTP/1.1 400 "},
    };
    for (const auto& [head, answer] : cases) {
        const auto received = runTask(exchange(station.port(), head, 3s));
        EXPECT_TRUE(received.closed) << answer.constData();
        EXPECT_TRUE(received.bytes.startsWith(answer)) << received.bytes.left(40).constData();
    }
}

TEST(TestStation, KillsEveryClientOnRequestAndCountsRequests) {
    TestStation station;
    station.setRoute("/live", Route{.body = mp3Frames(10), .loop = true, .bytesPerSecond = 8000});
    station.setRoute("/hole", Route{.blackHole = true});
    // A QCoro task runs as soon as it is called, so both clients are under way together during the
    // sleep below.
    auto live = exchange(station.port(), get("/live?x=1"), 5s);
    auto hole = exchange(station.port(), get("/hole"), 5s);
    runTask(QCoro::sleepFor(100ms));
    EXPECT_EQ(station.openConnections(), 2);
    // Requests are counted by path without the query, while the recorded target keeps it.
    EXPECT_EQ(station.requestCount("/live"), 1);
    EXPECT_EQ(station.requests().front().target, "/live?x=1");
    station.killClients();
    // No event loop turn lies between the kill and this check, so the count must drop within the
    // call itself. The clients notice the close later, when their tasks run on.
    EXPECT_EQ(station.openConnections(), 0);
    EXPECT_TRUE(runTask(std::move(live)).closed);
    const auto silent = runTask(std::move(hole));
    EXPECT_TRUE(silent.closed);
    EXPECT_TRUE(silent.bytes.isEmpty());
}

}  // namespace
