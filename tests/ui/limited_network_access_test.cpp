// The window's own fetches over a local server: the size, redirect and time limits, the schemes
// it reads, the user agent and the disk cache a later start reads from.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/http_client.h"
#include "support/qt_printers.h"
#include "support/test_station.h"
#include "ui/shared/limited_network_access.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// Copies of what a reply held, since the reply itself is deleted before fetch returns.
struct Fetched {
    QNetworkReply::NetworkError error;
    QByteArray body;
};

// Reads all of a GET, as the image loader does when the answer has finished.
Fetched fetch(QNetworkAccessManager& manager, const QUrl& url) {
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A backstop: if finished never comes, the loop still ends after 30 seconds and the isFinished
    // check fails instead of the test hanging.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(reply->isFinished());
    // An aborted reply may already be closed, and reading a closed device only gives a warning, so
    // its body counts as empty.
    Fetched fetched{reply->error(), reply->isOpen() ? reply->readAll() : QByteArray()};
    delete reply;
    return fetched;
}

class LimitedNetworkAccessTest : public ::testing::Test {
protected:
    // Declared before the manager, whose initializer reads its path. Members are destroyed in
    // reverse, so the manager is gone before the folder is removed.
    QTemporaryDir cache;
    LimitedNetworkAccess manager{cache.path()};
    TestStation server;
};

TEST_F(LimitedNetworkAccessTest, AnAnswerPastAMebibyteIsCutOff) {
    // Exactly the limit must still pass. One byte more must not, which is the 1048577 announced
    // below: 1048576 + 1.
    const QByteArray mebibyte(LimitedNetworkAccess::maxBodyBytes, 'x');
    server.setRoute("/whole", {.body = mebibyte});
    server.setRoute("/announced",
                    {.headers = {{"Content-Length", "1048577"}}, .body = mebibyte + 'x'});
    // Announces no length here, so the excess has to be noticed while the bytes arrive. The close
    // after 1 << 28 bytes, 256 MiB, keeps the route finite.
    server.setRoute("/endless",
                    {.body = QByteArray(4096, 'x'), .loop = true, .closeAfterBytes = 1 << 28});

    const Fetched whole = fetch(manager, server.url("/whole"));
    EXPECT_EQ(whole.error, QNetworkReply::NoError);
    EXPECT_EQ(whole.body.size(), mebibyte.size());
    for (const char* path : {"/announced", "/endless"}) {
        const Fetched cut = fetch(manager, server.url(path));
        EXPECT_EQ(cut.error, QNetworkReply::OperationCanceledError) << path;
        // The bound is loose because a server can hand over more than the client has read by the
        // time it cancels. It still lies at a quarter of what the endless route could send.
        EXPECT_LT(server.bytesDelivered(), 64 << 20) << path;
    }
}

TEST_F(LimitedNetworkAccessTest, FollowsAtMostFiveWebRedirects) {
    // Hops 0 to 5 each point to the next one, and hop 6 holds the body. Starting at hop 1
    // therefore takes five redirects and starting at hop 0 takes six.
    for (int hop = 0; hop < 6; ++hop)
        server.setRoute("/hop" + QByteArray::number(hop),
                        Route::redirect("/hop" + QByteArray::number(hop + 1)));
    server.setRoute("/hop6", {.body = "image"});
    server.setRoute("/local", Route::redirect("file:///etc/hostname"));

    const Fetched five = fetch(manager, server.url("/hop1"));
    EXPECT_EQ(five.error, QNetworkReply::NoError);
    EXPECT_EQ(five.body, "image");
    EXPECT_EQ(fetch(manager, server.url("/hop0")).error, QNetworkReply::TooManyRedirectsError);
    const Fetched local = fetch(manager, server.url("/local"));
    // Which error is reported is left open; what counts is that the redirect to a local file fails
    // and yields no bytes.
    EXPECT_NE(local.error, QNetworkReply::NoError);
    EXPECT_TRUE(local.body.isEmpty());
}

TEST_F(LimitedNetworkAccessTest, ReadsNothingButWebAddresses) {
    QTemporaryDir folder;
    const QString file = folder.filePath("logo.png");
    // The file is really created, so the error cannot come from its being missing.
    // QNetworkAccessManager by itself reads both file and data addresses.
    QFile(file).open(QIODevice::WriteOnly);
    for (const QUrl& url : {QUrl::fromLocalFile(file), QUrl("data:image/png;base64,AAAA"),
                            QUrl("ftp://127.0.0.1/logo.png")}) {
        const Fetched refused = fetch(manager, url);
        EXPECT_EQ(refused.error, QNetworkReply::ProtocolUnknownError)
            << url.toString().toStdString();
        EXPECT_TRUE(refused.body.isEmpty());
    }
}

TEST_F(LimitedNetworkAccessTest, NamesTheProgram) {
    server.setRoute("/logo.png", {.body = "image"});
    fetch(manager, server.url("/logo.png"));
    // Qt sends a request again when the server's close overtakes its answer, so count none.
    ASSERT_FALSE(server.requests().empty());
    for (const auto& request : server.requests())
        EXPECT_EQ(request.header("user-agent"), kUserAgent);
}

TEST_F(LimitedNetworkAccessTest, ALaterStartReadsAFreshLogoFromTheDiskCache) {
    // An hour of freshness lets the second fetch be answered from the cache without asking the
    // server again.
    server.setRoute("/logo.png", {.headers = {{"Cache-Control", "max-age=3600"}}, .body = "image"});
    EXPECT_EQ(fetch(manager, server.url("/logo.png")).body, "image");
    // What the server would answer now shows whether the later start asked it at all (its
    // requests cannot be counted, see above).
    server.setRoute("/logo.png", {.body = "changed"});

    // A second manager on the same folder shares nothing with the first but the files on disk, as
    // after a restart.
    LimitedNetworkAccess nextStart(cache.path());
    const Fetched cached = fetch(nextStart, server.url("/logo.png"));
    EXPECT_EQ(cached.error, QNetworkReply::NoError);
    EXPECT_EQ(cached.body, "image");
}

TEST_F(LimitedNetworkAccessTest, AServerThatNeverAnswersIsGivenUp) {
    server.setRoute("/silent", {.blackHole = true});
    // The manager's own time limit has to strike before the 30 seconds in fetch run out; otherwise
    // the reply would be unfinished and carry no such error.
    EXPECT_EQ(fetch(manager, server.url("/silent")).error, QNetworkReply::OperationCanceledError);
}

}  // namespace
