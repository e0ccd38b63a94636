/*
 * Tests the live playlist generator and the HLS server that serves it. The playlist test is pure
 * calculation on a given elapsed time. The server tests need ffmpeg and talk to the server over
 * real sockets, first with Qt's client and then with ffmpeg itself as the player. Server and test
 * share one thread, so every wait has to run the event loop; a blocking wait would keep the server
 * from answering.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "support/hls_server.h"
#include "support/tools.h"

using orvanta::testing::findTool;
using orvanta::testing::HlsSegment;
using orvanta::testing::HlsServer;
using orvanta::testing::livePlaylist;
using orvanta::testing::missingTools;

namespace {

// A macro and not a function, because GTEST_SKIP() returns from the function it stands in, which
// has to be the test itself.
#define SKIP_WITHOUT_FFMPEG()                                               \
    if (const QString reason = missingTools({"ffmpeg"}); !reason.isEmpty()) \
    GTEST_SKIP() << reason.toStdString()

// Runs the event loop until `done` fires or 10 s have passed; false on the time-out.
template <typename Sender, typename Signal>
bool waitFor(Sender* sender, Signal done) {
    // The signal must still be to come when this is called: one emitted earlier is missed, and the
    // wait then runs into the time-out. The timer belongs to the loop, so it cannot fire after the
    // function has returned.
    QEventLoop loop;
    QObject::connect(sender, done, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// `status` is 0 when no HTTP answer arrived, for example when the connection was refused.
struct Fetched {
    QNetworkReply::NetworkError error;
    int status;
    QByteArray body;
};

// A GET through Qt's own client, answered by the server on this thread's event loop.
Fetched fetch(const QUrl& url) {
    QNetworkAccessManager manager;
    // Declared after the manager and so destroyed before it. The manager is the reply's parent and
    // would otherwise delete it first.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    EXPECT_TRUE(waitFor(reply.get(), &QNetworkReply::finished)) << url.toString().toStdString();
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->readAll()};
}

QStringList listedSegments(const QByteArray& playlist) {
    QStringList names;
    // In a playlist, lines that start with '#' are tags or comments; the other non-empty lines
    // name segments.
    for (const QByteArray& line : playlist.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            names << QString::fromUtf8(line);
    }
    return names;
}

}  // namespace

TEST(LivePlaylist, MovesItsWindowOnWithTimeAndEndsAfterTheLastSegment) {
    const std::vector<HlsSegment> segments = {{"a.ts", 2.0, {}},
                                              {"b.ts", 2.0, {}},
                                              {"c.ts", 2.0, {}},
                                              {"d.ts", 2.5, {}},
                                              {"e.ts", 2.0, {}}};
    struct Case {
        double elapsed;
        int sequence;
        QStringList names;
        bool ended;
    };
    // The window holds three segments and moves on by one when the first has played out: at 1.99 s
    // "a.ts" (2.0 s) is still listed, at 2.0 s it is gone. After 4.0 s the window has reached
    // "e.ts", so the end tag appears, and later times change nothing.
    const Case cases[] = {
        {0.0, 0, {"a.ts", "b.ts", "c.ts"}, false},  {1.99, 0, {"a.ts", "b.ts", "c.ts"}, false},
        {2.0, 1, {"b.ts", "c.ts", "d.ts"}, false},  {4.0, 2, {"c.ts", "d.ts", "e.ts"}, true},
        {600.0, 2, {"c.ts", "d.ts", "e.ts"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const QByteArray playlist = livePlaylist(segments, c.elapsed);
        EXPECT_TRUE(playlist.startsWith("#EXTM3U\n"));
        // The line break is part of the match, so that 1 does not match 10.
        EXPECT_TRUE(
            playlist.contains("#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(c.sequence) + "\n"));
        EXPECT_EQ(listedSegments(playlist), c.names);
        EXPECT_EQ(playlist.contains("#EXT-X-ENDLIST"), c.ended);
    }
    // At 2.0 s the window includes "d.ts" with 2.5 s, and the target duration is a whole number,
    // rounded up to 3.
    EXPECT_TRUE(livePlaylist(segments, 2.0).contains("#EXT-X-TARGETDURATION:3\n"));
}

TEST(HlsServer, ServesThePlaylistAndTheSegmentsItLists) {
    SKIP_WITHOUT_FFMPEG();
    HlsServer server;
    const Fetched playlist = fetch(server.playlistUrl());
    ASSERT_EQ(playlist.status, 200);
    EXPECT_TRUE(playlist.body.contains("#EXT-X-MEDIA-SEQUENCE:0\n"));
    const QStringList names = listedSegments(playlist.body);
    // Must stop the test on a mismatch, since the loop uses the same index for names and for
    // segments().
    ASSERT_EQ(names, (QStringList{"seg000.ts", "seg001.ts", "seg002.ts"}));
    for (int i = 0; i < names.size(); ++i) {
        // The playlist holds relative names, which a player resolves against the playlist's own
        // address.
        const Fetched segment = fetch(server.playlistUrl().resolved(QUrl(names[i])));
        EXPECT_EQ(segment.status, 200);
        EXPECT_EQ(segment.body, server.segments()[i].bytes);
        EXPECT_EQ(segment.body.left(1), QByteArray("\x47"));  // MPEG-TS sync byte
    }
    EXPECT_EQ(fetch(server.playlistUrl().resolved(QUrl("/other.ts"))).status, 404);
    // The log keeps the order of arrival and includes the path that was answered with 404.
    EXPECT_EQ(server.requests(),
              (QStringList{"/live.m3u8", "/seg000.ts", "/seg001.ts", "/seg002.ts", "/other.ts"}));
}

TEST(HlsServer, ClosesEverythingWhenItGoesAwayAndComesBackOnTheSamePort) {
    SKIP_WITHOUT_FFMPEG();
    HlsServer server;
    QTcpSocket waiting;  // connected, request not sent yet
    waiting.connectToHost("127.0.0.1", quint16(server.playlistUrl().port()));
    ASSERT_TRUE(waitFor(&waiting, &QTcpSocket::connected));
    // The client may count as connected before the server's code has run, so one pass lets the
    // server take the socket before goAway().
    QEventLoop().processEvents();

    server.goAway();
    EXPECT_FALSE(server.isUp());
    // If the socket is already closed its signal has passed, and waiting for it would only time
    // out.
    if (waiting.state() != QAbstractSocket::UnconnectedState) {
        EXPECT_TRUE(waitFor(&waiting, &QTcpSocket::disconnected));
    }
    // A refused connection shows that nothing listens on the port any more, rather than that a
    // server answers with an error.
    EXPECT_EQ(fetch(server.playlistUrl()).error, QNetworkReply::ConnectionRefusedError);

    server.comeBack();
    EXPECT_TRUE(server.isUp());
    // Uses playlistUrl() again, and a answer with the playlist shows that the server is listening
    // there once more.
    const Fetched again = fetch(server.playlistUrl());
    EXPECT_EQ(again.status, 200);
    EXPECT_TRUE(again.body.startsWith("#EXTM3U"));
}

// libavformat's HLS reader, which the audio player uses, decodes the stream.
TEST(HlsServer, PlaysInAnHlsClient) {
    SKIP_WITHOUT_FFMPEG();
    HlsServer server;
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    // Decodes 3 seconds and discards the result. Only errors are logged, so whatever output there
    // is explains a failure.
    client.start(findTool("ffmpeg"),
                 {"-nostdin", "-hide_banner", "-loglevel", "error", "-i",
                  server.playlistUrl().toString(), "-t", "3", "-f", "null", "-"});
    // Waits through the event loop and not with waitForFinished(), which would block the server
    // that ffmpeg is reading from.
    ASSERT_TRUE(waitFor(&client, &QProcess::finished)) << "ffmpeg did not finish";
    EXPECT_EQ(client.exitCode(), 0) << client.readAll().toStdString();
    EXPECT_TRUE(server.requests().contains("/seg000.ts"));
}
