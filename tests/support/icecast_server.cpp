/*
 * Runs a real Icecast server and an ffmpeg feed as child processes on loopback, and questions
 * Icecast through its admin pages. start() makes the material, then starts Icecast, then the feed,
 * and waits for the prefill if one is set. The order matters: the feed needs the port and source
 * password that Icecast was configured with. The waits poll against deadlines and give up through
 * fail(), which collects the logs, stops both processes and throws.
 */
#include "support/icecast_server.h"

#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QXmlStreamReader>
#include <stdexcept>

#include "support/blocking_http.h"
#include "support/tools.h"

namespace orvanta::testing {

namespace {

const QString kMount = "/stream.mp3";
const QString kAdminUser = "admin";
constexpr int kStartMs = 5000;
constexpr int kPollMs = 20;
constexpr int kPortAttempts = 3;
// The prefill must end inside the first pass through the 60 s file, where awaitPrefill can
// place it.
constexpr int kMaxPrefillSeconds = 50;
// Icecast needs about a second to shut down cleanly, and a test server has nothing to save.
constexpr int kIcecastGraceMs = 50;

QString randomSecret() {
    // 16 bytes are filled as four 32-bit words and become 32 hex digits, so the secret can stand
    // in the feed's URL without encoding.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          bytes.size() / sizeof(quint32));
    return QString::fromLatin1(bytes.toHex());
}

// A port that is free now; Icecast binds it a moment later, and start() retries if another
// program took it in between.
quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("no free loopback port: " + probe.errorString().toStdString());
    }
    return probe.serverPort();
}

QString mountQuery() {
    // Gives "mount=%2Fstream.mp3", ready to have further parameters appended.
    return "mount=" + QUrl::toPercentEncoding(kMount);
}

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

void giveTo(const QString& path, const std::optional<RunAs>& runAs) {
    // Without an account to switch to there is nothing to hand over, and the files keep their
    // owner.
    if (runAs && chown(QFile::encodeName(path).constData(), runAs->uid, runAs->gid) != 0) {
        throw std::runtime_error("cannot hand " + path.toStdString() + " to the server's account");
    }
}

// Gives an empty text for a file it cannot open instead of throwing: fail() calls it while
// reporting another problem, which an exception from here would hide.
QString fileTail(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > 4000)
        file.seek(file.size() - 4000);
    return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace

QString IcecastServer::unavailableReason() {
    return missingTools({"icecast2", "ffmpeg"});
}

IcecastServer::IcecastServer() : IcecastServer(Options{}) {}

IcecastServer::IcecastServer(Options options)
    : _options(options),
      _runAs(unprivilegedAccountIfRoot()),
      _adminPassword(randomSecret()),
      _sourcePassword(randomSecret()) {}

IcecastServer::~IcecastServer() {
    stop();
}

void IcecastServer::start() {
    if (_options.prefillSeconds < 0 || _options.prefillSeconds > kMaxPrefillSeconds)
        throw std::invalid_argument("prefill out of range");
    if (!_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // The material first: making it takes longer than starting the servers.
    generatedMp3();
    startIcecast();
    startFeed();
    if (_options.prefillSeconds > 0)
        awaitPrefill();
}

void IcecastServer::stop() {
    // The feed ends before the server it sends to. Calling this again does no harm, as happens
    // when fail() has run and the destructor follows.
    _feed.reset();
    _icecast.reset();
}

QUrl IcecastServer::url() const {
    return QUrl(QString("http://127.0.0.1:%1%2").arg(_port).arg(kMount));
}

void IcecastServer::startIcecast() {
    QDir(_dir.path()).mkpath("log");
    // Done before the server starts, since it writes its logs here under that account.
    giveTo(_dir.path(), _runAs);
    giveTo(_dir.filePath("log"), _runAs);
    for (int attempt = 1;; ++attempt) {
        // Each attempt takes a new port and writes the config again, because the port is part of
        // it.
        _port = freeLoopbackPort();
        writeConfig();
        _icecast = std::make_unique<ChildProcess>(
            findTool("icecast2"), QStringList{"-c", _dir.filePath("icecast.xml")},
            _dir.filePath("icecast.out"), _runAs, kIcecastGraceMs);
        _icecast->start();
        const QDeadlineTimer deadline(kStartMs);
        while (_icecast->running() && !deadline.hasExpired()) {
            try {
                // Status 200 means more than an open port: the random admin password was accepted,
                // so it is this Icecast that answers and not another program on the same port.
                if (blockingGet(url().resolved(QUrl("/admin/listmounts")), kAdminUser,
                                _adminPassword)
                        .status == 200) {
                    return;
                }
            } catch (const std::runtime_error&) {
                // Not listening yet.
            }
            QThread::msleep(kPollMs);
        }
        // Only an Icecast that has exited is tried again, as it does when its port was taken. One
        // that still runs at the deadline fails at once, and so does the third exit.
        if (_icecast->running() || attempt == kPortAttempts)
            fail("Icecast did not come up");
    }
}

void IcecastServer::startFeed() {
    QStringList arguments{"-nostdin", "-hide_banner", "-loglevel", "error", "-re"};
    if (_options.prefillSeconds > 0) {
        // Under -re ffmpeg sends at once what is timed before the moment it started.
        arguments << "-itsoffset" << QString::number(-_options.prefillSeconds);
    }
    // The file's frames go out unchanged (stream copy), looped, with no tag or info frame added.
    arguments << "-stream_loop"
              << "-1"
              << "-i" << generatedMp3().path;
    arguments << QString("-c:a copy -write_xing 0 -id3v2_version 0 -content_type audio/mpeg -f mp3")
                     .split(' ');
    arguments << QString("icecast://source:%1@127.0.0.1:%2%3")
                     .arg(_sourcePassword)
                     .arg(_port)
                     .arg(kMount);
    _feed =
        std::make_unique<ChildProcess>(findTool("ffmpeg"), arguments, _dir.filePath("ffmpeg.out"));
    _feed->start();
    const QDeadlineTimer deadline(kStartMs);
    while (!mountIsLive()) {
        // Once ffmpeg has exited the mount cannot appear any more, so the wait ends without using
        // up the deadline.
        if (!_feed->running() || deadline.hasExpired())
            fail("the mount did not go on the air");
        QThread::msleep(kPollMs);
    }
}

// Once the mount is listed, ffmpeg may still be pushing the prefill, and a listener arriving now
// would get part of it as burst and the rest at full speed. A probe listener finds where in the
// looped file its bytes begin and reads until the feed has gone past the prefill, into the
// real-time part.
void IcecastServer::awaitPrefill() {
    const QByteArray& source = generatedMp3().bytes;
    // A position in the file, in bytes. For a prefill of 10 s it is 10.25 * 16000 = 164000; the
    // extra quarter of a second puts it past the prefill.
    const qint64 wanted = qint64((_options.prefillSeconds + 0.25) * kGeneratedMp3BytesPerSecond);
    {
        // The inner block destroys this socket at its end, before the wait for the listener count
        // below.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, _port);
        if (!probe.waitForConnected(kStartMs))
            fail("cannot connect to Icecast");
        probe.write(QString("GET %1 HTTP/1.0\r\n\r\n").arg(kMount).toLatin1());
        QByteArray received;
        qsizetype bodyAt = -1;
        qint64 sourceAt = -1;  // position in the file of the first body byte
        const QDeadlineTimer deadline(kStartMs);
        // Goes on until the start has been placed and the position reached is far enough. If the
        // body begins at byte 40000 of the file, 124000 body bytes reach 164000.
        while (sourceAt < 0 || sourceAt + received.size() - bodyAt < wanted) {
            if (deadline.hasExpired() || !probe.waitForReadyRead(int(deadline.remainingTime())))
                fail("the prefill did not reach the listeners");
            received += probe.readAll();
            if (bodyAt < 0 && received.contains("\r\n\r\n"))
                bodyAt = received.indexOf("\r\n\r\n") + 4;
            // 4096 bytes span several frames of about 418 bytes, and the frames are distinct, so
            // they fit one place in the file. Bytes are compared and not frames, because the body
            // may begin in the middle of a frame.
            if (bodyAt >= 0 && sourceAt < 0 && received.size() - bodyAt >= 4096) {
                sourceAt = source.indexOf(received.mid(bodyAt, 4096));
                if (sourceAt < 0)
                    fail("Icecast does not pass the feed on unchanged");
            }
        }
    }
    // Icecast may list the probe for a moment after it has closed. Returning earlier would let
    // listenerCount() and killClients() count it as a listener of the test.
    const QDeadlineTimer deadline(kStartMs);
    while (listenerCount() > 0) {
        if (deadline.hasExpired())
            fail("Icecast kept the prefill probe as a listener");
        QThread::msleep(kPollMs);
    }
}

void IcecastServer::writeConfig() {
    QString limits = "<clients>100</clients><sources>2</sources>";
    // An unset option is left out of the config, so that Icecast's own default applies; the burst
    // size below works the same way.
    if (_options.queueBytes)
        limits += QString("<queue-size>%1</queue-size>").arg(*_options.queueBytes);
    QString mount = QString("<mount-name>%1</mount-name>").arg(kMount);
    if (_options.burstBytes)
        mount += QString("<burst-size>%1</burst-size>").arg(*_options.burstBytes);
    // The first arg() call fills %1 to %4 in one pass, with %3 used twice. The later calls take
    // the lowest marks left, %5 for the port, then %6 and %7, so a value put in earlier must not
    // hold such a mark itself.
    const QString config =
        QString(R"(<icecast>
  <location>test</location>
  <admin>test@127.0.0.1</admin>
  <hostname>127.0.0.1</hostname>
  <limits>%1</limits>
  <authentication>
    <source-password>%2</source-password>
    <relay-password>%3</relay-password>
    <admin-user>%4</admin-user>
    <admin-password>%3</admin-password>
  </authentication>
  <listen-socket><port>%5</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <mount type="normal">%6</mount>
  <fileserve>0</fileserve>
  <paths>
    <basedir>/usr/share/icecast2</basedir>
    <logdir>%7</logdir>
    <webroot>/usr/share/icecast2/web</webroot>
    <adminroot>/usr/share/icecast2/admin</adminroot>
  </paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel></logging>
  <security><chroot>0</chroot></security>
</icecast>
)")
            .arg(limits, xmlEscaped(_sourcePassword), xmlEscaped(_adminPassword), kAdminUser)
            .arg(_port)
            .arg(mount, xmlEscaped(_dir.filePath("log")));
    const QString path = _dir.filePath("icecast.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    // Closing flushes the text to the file before startIcecast() launches the server that reads
    // it.
    file.close();
    giveTo(path, _runAs);
}

QByteArray IcecastServer::admin(const QString& command, const QString& query) {
    QUrl address = url().resolved(QUrl("/admin/" + command));
    // The callers have percent-encoded the values already; StrictMode takes the query as it stands
    // and does not try to repair it.
    address.setQuery(query, QUrl::StrictMode);
    const BlockingResponse response = blockingGet(address, kAdminUser, _adminPassword);
    if (response.status != 200) {
        throw std::runtime_error("Icecast admin " + command.toStdString() + ": HTTP " +
                                 std::to_string(response.status) + " " +
                                 response.body.toStdString());
    }
    return response.body;
}

bool IcecastServer::mountIsLive() {
    // Broken XML also ends the loop and counts as not live, so startFeed() simply asks again.
    QXmlStreamReader xml(admin("listmounts", {}));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"source" &&
            xml.attributes().value("mount") == kMount) {
            return true;
        }
    }
    return false;
}

void IcecastServer::setTitle(const QString& title) {
    const QByteArray answer =
        admin("metadata", mountQuery() + "&mode=updinfo&song=" + QUrl::toPercentEncoding(title));
    // The body tells whether the title was taken, so status 200, which admin() has checked, is not
    // enough.
    if (!answer.contains("<return>1</return>")) {
        throw std::runtime_error("Icecast refused the title: " + answer.toStdString());
    }
}

std::vector<QString> IcecastServer::listenerIds() {
    std::vector<QString> ids;
    QXmlStreamReader xml(admin("listclients", mountQuery()));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"ID") {
            ids.push_back(xml.readElementText());
        }
    }
    // A parse error makes atEnd() true as well. Without this check a broken answer would pass for
    // a shorter list, perhaps an empty one, and end the wait in awaitPrefill() too early.
    if (xml.hasError()) {
        throw std::runtime_error("Icecast listclients: " + xml.errorString().toStdString());
    }
    return ids;
}

int IcecastServer::listenerCount() {
    return int(listenerIds().size());
}

int IcecastServer::killClients() {
    // The list is taken once: a listener that arrives during the loop is neither killed nor
    // counted.
    const std::vector<QString> ids = listenerIds();
    for (const QString& id : ids)
        admin("killclient", mountQuery() + "&id=" + QUrl::toPercentEncoding(id));
    return int(ids.size());
}

// Does not return, and the callers rely on that: after a failed wait they have no exit of their
// own.
void IcecastServer::fail(const QString& what) {
    // Put together before stop(), which destroys the processes described here.
    QString message = what + "\n  " + (_icecast ? _icecast->describe() : QString("icecast2: -")) +
                      "\n  error.log: " + fileTail(_dir.filePath("log/error.log"));
    if (_feed)
        message += "\n  " + _feed->describe();
    stop();
    throw std::runtime_error(message.toStdString());
}

}  // namespace orvanta::testing
