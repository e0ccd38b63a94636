#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

#include "support/child_process.h"
#include "support/generated_audio.h"

namespace orvanta::testing {

// A real Icecast 2 server on a free loopback port, with one MP3 mount fed in real time by ffmpeg
// from generatedMp3(), played in a loop. Configuration, logs and the per-run admin and source
// passwords live in a temporary folder. Everything is stopped on destruction, also when a test
// fails; the processes die with the test program if it crashes.
//
//   SKIP_WITHOUT_ICECAST();
//   IcecastServer icecast;
//   icecast.start();
//
// The admin calls block for the few milliseconds Icecast takes to answer.
class IcecastServer {
public:
    struct Options {
        // Bytes sent to a listener at once when it connects; 480000 is 30 s at 128 kbit/s.
        // None: Icecast's own default.
        std::optional<int> burstBytes = 480000;
        // The stream queue, which must hold more than the burst. None: Icecast's own default.
        std::optional<int> queueBytes = 1048576;
        // Audio handed to Icecast at once before ffmpeg's real-time pacing begins, so that a
        // listener who connects right after start already gets the whole burst, as from a
        // station that has been on the air for a while. At most 50.
        int prefillSeconds = 30;
    };

    // Why the harness cannot run on this machine (a program is not installed), or empty.
    static QString unavailableReason();

    IcecastServer();
    explicit IcecastServer(Options options);
    ~IcecastServer();
    IcecastServer(const IcecastServer&) = delete;
    IcecastServer& operator=(const IcecastServer&) = delete;

    // Starts Icecast and the feed and returns once the mount is on the air. Throws
    // std::runtime_error with the servers' logs when that fails.
    void start();
    // Stops ffmpeg and Icecast. Safe to call more than once.
    void stop();

    // The mount, "http://127.0.0.1:PORT/stream.mp3".
    QUrl url() const;
    // What the feed plays, in a loop.
    const GeneratedAudio& source() const { return generatedMp3(); }

    // Sets the stream title that Icecast sends to listeners in its ICY metadata. Its UTF-8 bytes
    // reach them unchanged; naming a charset would make Icecast send Latin-1 with HTML character
    // references for everything outside it.
    void setTitle(const QString& title);
    // Drops every listener of the mount, as an operator does with "killclient"; returns how many.
    int killClients();
    // Listeners now connected to the mount.
    int listenerCount();

private:
    void startIcecast();
    void startFeed();
    void awaitPrefill();
    void writeConfig();
    QByteArray admin(const QString& command, const QString& query);
    std::vector<QString> listenerIds();
    bool mountIsLive();
    [[noreturn]] void fail(const QString& what);

    Options _options;
    QTemporaryDir _dir;
    std::optional<RunAs> _runAs;
    quint16 _port = 0;
    QString _adminPassword;
    QString _sourcePassword;
    std::unique_ptr<ChildProcess> _icecast;
    std::unique_ptr<ChildProcess> _feed;
};

}  // namespace orvanta::testing

// Skips the running gtest test when the harness cannot run on this machine.
#define SKIP_WITHOUT_ICECAST()                                                         \
    if (const QString reason = ::orvanta::testing::IcecastServer::unavailableReason(); \
        !reason.isEmpty())                                                             \
    GTEST_SKIP() << reason.toStdString()
