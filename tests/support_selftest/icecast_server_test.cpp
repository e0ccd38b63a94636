/*
 * Runs a real Icecast server through the IcecastServer harness and checks over plain TCP what its
 * listeners receive. Each test skips itself without Icecast, calls start(), and then connects
 * Listener objects or a bare socket to the port in url(). A Listener sends its request and takes
 * in the response head while it is constructed, so the later reads return stream bytes only. Its
 * buffers carry over from one read to the next, which makes the order of the calls on a Listener
 * part of each test.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <iostream>

#include "support/icecast_server.h"

using orvanta::testing::IcecastServer;
using orvanta::testing::kGeneratedMp3BytesPerSecond;

namespace {

// A plain HTTP listener on a blocking socket: the server runs in another process.
class Listener {
public:
    // When connecting or reading the head fails, the constructor returns early and `head` stays
    // empty, so the checks on `head` are what reports it.
    Listener(const QUrl& url, bool metadata = false) {
        _socket.connectToHost("127.0.0.1", quint16(url.port()));
        if (!_socket.waitForConnected(2000))
            return;
        QByteArray request = "GET " + url.path().toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
        if (metadata)
            request += "Icy-MetaData: 1\r\n";
        _socket.write(request + "\r\n");
        _socket.waitForBytesWritten(2000);
        // Stream bytes can arrive in the same read as the end of the head. They stay in `_buffer`
        // and count towards the first readFor(), so the burst is measured in full.
        while (!_buffer.contains("\r\n\r\n") && _socket.waitForReadyRead(2000)) {
            _buffer += _socket.readAll();
        }
        const qsizetype end = _buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        head = _buffer.left(end);
        _buffer.remove(0, end + 4);
    }

    // The response's body bytes that arrive within `ms`.
    QByteArray readFor(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && _socket.state() == QAbstractSocket::ConnectedState) {
            // The wait is at least 1 ms, because time can run out between the loop's check and
            // this call, and Qt takes a timeout of -1 as waiting without a limit.
            _socket.waitForReadyRead(int(std::max<qint64>(1, ms - timer.elapsed())));
            _buffer += _socket.readAll();
        }
        // Handing the buffer over empties it, so consecutive calls return adjoining pieces of the
        // stream with no byte repeated.
        return std::exchange(_buffer, {});
    }

    // What arrives within 250 ms of connecting: the burst, plus at most 4 kB of live feed.
    QByteArray readBurst() { return readFor(250); }

    bool closedWithin(int ms) {
        QElapsedTimer timer;
        timer.start();
        // Without an event loop, it is the waiting call that lets the socket notice the server's
        // disconnect. What arrives meanwhile is thrown away, so this is a last step for a
        // listener.
        while (_socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < ms) {
            _socket.waitForReadyRead(50);
            _socket.readAll();
        }
        return _socket.state() != QAbstractSocket::ConnectedState;
    }

    // The next non-empty title in the ICY metadata blocks that arrive within 4 s, or empty.
    QString nextTitle(int metaint) {
        // 40 rounds of 100 ms make up the 4 s.
        for (int round = 0; round < 40; ++round) {
            _icy += readFor(100);
            while (_icy.size() > metaint) {
                // After `metaint` audio bytes comes one length byte that counts units of 16 bytes.
                // With a metaint of 16000 and a length byte of 2, the block is 32 bytes long and
                // 16033 bytes must be there before it is cut off. A length of 0 is a block without
                // text.
                const int length = 16 * quint8(_icy[metaint]);
                if (_icy.size() < metaint + 1 + length)
                    break;
                const QByteArray block = _icy.mid(metaint + 1, length);
                _icy.remove(0, metaint + 1 + length);
                const qsizetype start = block.indexOf("StreamTitle='");
                const qsizetype end = block.indexOf("';", start);
                // 13 is the length of "StreamTitle='". An empty title puts `end` exactly at start
                // + 13, so it is passed over and the search goes on with the next block.
                if (start >= 0 && end > start + 13) {
                    return QString::fromUtf8(block.mid(start + 13, end - start - 13));
                }
            }
        }
        return {};
    }

    int metaint() const {
        for (const QByteArray& line : head.split('\n')) {
            // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes before the
            // conversion. 12 is the length of "icy-metaint:".
            if (line.toLower().startsWith("icy-metaint:"))
                return line.mid(12).trimmed().toInt();
        }
        return 0;
    }

    QByteArray head;

private:
    QTcpSocket _socket;
    QByteArray _buffer;
    QByteArray _icy;  // the stream with its metadata blocks, from a block boundary on
};

// True when `bytes` occur in `source` played in a loop, unchanged.
bool isExcerptOfLoop(const QByteArray& bytes, const QByteArray& source) {
    // Two copies in a row let an excerpt that runs over the end of the source be found and
    // compared as one piece.
    const QByteArray loop = source + source;
    const qsizetype at = loop.indexOf(bytes.left(4096));
    if (at < 0)
        return false;
    // The first 4096 bytes fix the position, then the rest is compared one source length at a
    // time. With a source of 100 bytes, a position of 30 and 250 bytes to check, the parts are
    // 100, 100 and 50 bytes, all compared from 30. Empty input passes, so the callers check the
    // size as well.
    for (qsizetype done = 0; done < bytes.size(); done += source.size()) {
        const QByteArray part = bytes.mid(done, source.size());
        if (loop.mid((at + done) % source.size(), part.size()) != part)
            return false;
    }
    return true;
}

}  // namespace

// The burst on connect, measured on the wire for Icecast's default and for the harness's default.
TEST(IcecastServer, BurstsTheConfiguredAmountOfTheFeedOnConnect) {
    SKIP_WITHOUT_ICECAST();
    struct Case {
        const char* name;
        IcecastServer::Options options;
        int expectedBytes;
    };
    const Case cases[] = {
        {"Icecast default", {.burstBytes = std::nullopt, .queueBytes = std::nullopt}, 65536},
        {"harness default", {}, 480000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IcecastServer icecast(c.options);
        QElapsedTimer startup;
        startup.start();
        icecast.start();
        const qint64 startupMs = startup.elapsed();

        Listener listener(icecast.url());
        ASSERT_TRUE(listener.head.startsWith("HTTP/1.0 200")) << listener.head.toStdString();
        const QByteArray burst = listener.readBurst();
        // Icecast counts its burst in whole blocks of what the source sent.
        EXPECT_NEAR(burst.size(), c.expectedBytes, 8192);
        EXPECT_TRUE(isExcerptOfLoop(burst, icecast.source().bytes));
        std::cout << "[ measure  ] " << c.name << ": start " << startupMs << " ms, burst "
                  << burst.size()
                  << " bytes = " << double(burst.size()) / kGeneratedMp3BytesPerSecond
                  << " s at 128 kbit/s\n";

        // After the burst the feed goes on in real time.
        const QByteArray live = listener.readFor(1000);
        EXPECT_NEAR(live.size(), kGeneratedMp3BytesPerSecond, 8192);
        // Joining both reads shows that the live feed continues where the burst stopped, with
        // nothing lost or repeated between them.
        EXPECT_TRUE(isExcerptOfLoop(burst + live, icecast.source().bytes));
    }
}

TEST(IcecastServer, SendsTheTitleSetToNewAndConnectedListeners) {
    SKIP_WITHOUT_ICECAST();
    IcecastServer icecast({.burstBytes = 65536});
    icecast.start();
    const QString first = "Prva pjesma – šđčćž & \"više\"";
    // The title is set before anyone connects, so the listener must get it as the current title.
    // Its letters, ampersand and quotes would expose a mistake in encoding or escaping.
    icecast.setTitle(first);
    Listener listener(icecast.url(), true);
    const int metaint = listener.metaint();
    ASSERT_GT(metaint, 0) << listener.head.toStdString();
    EXPECT_EQ(listener.nextTitle(metaint).toStdString(), first.toStdString());

    const QString second = "Druga pjesma";
    icecast.setTitle(second);
    // The same listener reads on from the block boundary left in `_icy`, so the new title has to
    // arrive on the open connection.
    EXPECT_EQ(listener.nextTitle(metaint).toStdString(), second.toStdString());
}

TEST(IcecastServer, KillClientsDropsEveryListenerAndKeepsServing) {
    SKIP_WITHOUT_ICECAST();
    IcecastServer icecast({.burstBytes = 65536});
    icecast.start();
    Listener one(icecast.url());
    Listener two(icecast.url());
    // Reading from both first makes sure that the server is serving them before it is asked for
    // its count.
    ASSERT_FALSE(one.readBurst().isEmpty());
    ASSERT_FALSE(two.readBurst().isEmpty());
    ASSERT_EQ(icecast.listenerCount(), 2);

    EXPECT_EQ(icecast.killClients(), 2);
    EXPECT_TRUE(one.closedWithin(3000));
    EXPECT_TRUE(two.closedWithin(3000));
    EXPECT_EQ(icecast.listenerCount(), 0);

    Listener again(icecast.url());
    EXPECT_FALSE(again.readBurst().isEmpty());
}

TEST(IcecastServer, StopLeavesTheMountUnreachable) {
    SKIP_WITHOUT_ICECAST();
    IcecastServer icecast({.burstBytes = 65536});
    icecast.start();
    // The address is taken while the server runs, and the port is tried again after stop().
    const QUrl url = icecast.url();
    icecast.stop();
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(url.port()));
    EXPECT_FALSE(socket.waitForConnected(1000));
}
