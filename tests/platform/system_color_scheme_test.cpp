#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <memory>
#include <vector>

#include "platform/system_color_scheme.h"
#include "support/wait_until.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

const QString portalService = "org.freedesktop.portal.Desktop";
const QString portalPath = "/org/freedesktop/portal/desktop";
const QString appearance = "org.freedesktop.appearance";
const QString colorScheme = "color-scheme";

constexpr uint noPreference = 0;
constexpr uint preferDark = 1;
constexpr uint preferLight = 2;

QDBusVariant wrapped(uint value, int levels) {
    QDBusVariant result(value);
    for (int level = 1; level < levels; ++level)
        result = QDBusVariant(QVariant::fromValue(result));
    return result;
}

// The settings part of the desktop portal, as much of it as the appearance needs, served from a
// thread of its own as a portal process would. It answers Read for the colour scheme only, at
// once or, while answers are held, when `releaseAnswers` is called.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    void setAnswer(uint value, int levels) {
        QMutexLocker lock(&_mutex);
        _answer = wrapped(value, levels);
    }

    void holdAnswers() {
        QMutexLocker lock(&_mutex);
        _holding = true;
    }

    int heldAnswers() {
        QMutexLocker lock(&_mutex);
        return int(_held.size());
    }

    void releaseAnswers() {
        QMutexLocker lock(&_mutex);
        for (const auto& request : _held)
            _bus.send(request.createReply(QVariant::fromValue(_answer)));
        _held.clear();
        _holding = false;
    }

    // Sent from the portal's thread, the only one QtDBus relays its signals from.
    void change(const QString& group, const QString& key, uint value) {
        QMetaObject::invokeMethod(
            this, [=, this] { emit SettingChanged(group, key, QDBusVariant(value)); },
            Qt::BlockingQueuedConnection);
    }

    void serveOn(QDBusConnection bus) {
        _bus = bus;
        ASSERT_TRUE(bus.registerObject(
            portalPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(bus.registerService(portalService));
        moveToThread(&_thread);
        _thread.start();
    }

    // Takes the portal back to the calling thread, where it is unregistered and destroyed.
    void stop() {
        if (!_thread.isRunning())
            return;
        QThread* caller = QThread::currentThread();
        QMetaObject::invokeMethod(
            this, [this, caller] { moveToThread(caller); }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
        _bus.unregisterObject(portalPath);
    }

    int answered() {
        QMutexLocker lock(&_mutex);
        return _answered;
    }

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != appearance || key != colorScheme) {
            sendErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            return {};
        }
        QMutexLocker lock(&_mutex);
        if (_holding) {
            setDelayedReply(true);
            _held.push_back(message());
            return {};
        }
        ++_answered;
        return _answer;
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QThread _thread;
    QMutex _mutex;
    QDBusConnection _bus{QString()};
    QDBusVariant _answer = wrapped(noPreference, 2);
    bool _holding = false;
    int _answered = 0;
    std::vector<QDBusMessage> _held;
};

class SystemColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(daemon.waitForStarted()) << daemon.errorString().toStdString();
        while (!daemon.canReadLine())
            ASSERT_TRUE(daemon.waitForReadyRead(5000)) << "dbus-daemon printed no address";
        const QString address = QString::fromUtf8(daemon.readLine().trimmed());
        static int connections = 0;
        portalName = QString("portal%1").arg(++connections);
        clientName = QString("client%1").arg(connections);
        portalBus =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, portalName));
        clientBus =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, clientName));
        ASSERT_TRUE(portalBus->isConnected() && clientBus->isConnected());
    }

    void TearDown() override {
        scheme.reset();
        portal->stop();
        portal.reset();
        clientBus.reset();
        portalBus.reset();
        QDBusConnection::disconnectFromBus(clientName);
        QDBusConnection::disconnectFromBus(portalName);
        daemon.kill();
        daemon.waitForFinished();
    }

    void start() { scheme = std::make_unique<SystemColorScheme>(*clientBus); }

    // Starts the scheme and lets the portal's answer reach it.
    void startAndAwaitAnswer() {
        const int answered = portal->answered();
        start();
        ASSERT_TRUE(waitUntil([&] { return portal->answered() > answered; }));
        settle();
    }

    // Delivers what the portal has sent the client so far: the bus keeps a sender's messages in
    // order, so once the portal answers a Read of our own, every answer and signal it sent
    // before are in. QtDBus hands an answer on through more than one queued event, and each loop
    // pass delivers only the events posted before it began: a few passes deliver them all.
    void settle() {
        auto read = QDBusMessage::createMethodCall(portalService, portalPath,
                                                   "org.freedesktop.portal.Settings", "Read");
        read << appearance << colorScheme;
        ASSERT_EQ(clientBus->call(read).type(), QDBusMessage::ReplyMessage);
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
    }

    QProcess daemon;
    QString portalName, clientName;
    std::unique_ptr<QDBusConnection> portalBus, clientBus;
    std::unique_ptr<FakeSettingsPortal> portal = std::make_unique<FakeSettingsPortal>();
    std::unique_ptr<SystemColorScheme> scheme;
};

TEST_F(SystemColorSchemeTest, FollowsThePortalsAnswerWrappedInOneOrTwoVariants) {
    struct Case {
        uint value;
        int levels;
        bool dark;
    };
    const Case cases[] = {
        {preferDark, 2, true},   {preferDark, 1, true},   {noPreference, 2, false},
        {preferLight, 2, false}, {preferLight, 1, false}, {7, 2, false},
    };
    portal->serveOn(*portalBus);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << " in " << c.levels);
        portal->setAnswer(c.value, c.levels);
        startAndAwaitAnswer();
        EXPECT_EQ(scheme->dark(), c.dark);
    }
}

TEST_F(SystemColorSchemeTest, IsLightWithoutAPortalOrABus) {
    start();
    // The daemon answers for the missing portal, after the scheme's call.
    const auto ping = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/",
                                                     "org.freedesktop.DBus.Peer", "Ping");
    ASSERT_EQ(clientBus->call(ping).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    EXPECT_FALSE(scheme->dark());

    scheme = std::make_unique<SystemColorScheme>(QDBusConnection(QString()));
    EXPECT_FALSE(scheme->dark());
}

TEST_F(SystemColorSchemeTest, DoesNotWaitForTheAnswerAndAppliesItWhenItComes) {
    portal->serveOn(*portalBus);
    portal->holdAnswers();
    portal->setAnswer(preferDark, 2);
    start();
    ASSERT_TRUE(waitUntil([&] { return portal->heldAnswers() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(scheme->dark());

    portal->releaseAnswers();
    EXPECT_TRUE(waitUntil([&] { return scheme->dark(); }));
}

TEST_F(SystemColorSchemeTest, FollowsChangesOfTheColourSchemeAlone) {
    portal->serveOn(*portalBus);
    startAndAwaitAnswer();
    int changes = 0;
    QObject::connect(scheme.get(), &SystemColorScheme::darkChanged, [&] { ++changes; });

    portal->change("org.gnome.desktop.interface", colorScheme, preferDark);
    portal->change(appearance, "contrast", preferDark);
    settle();
    EXPECT_FALSE(scheme->dark());
    EXPECT_EQ(changes, 0);

    portal->change(appearance, colorScheme, preferDark);
    portal->change(appearance, colorScheme, preferDark);
    settle();
    EXPECT_TRUE(scheme->dark());
    EXPECT_EQ(changes, 1);

    portal->change(appearance, colorScheme, preferLight);
    settle();
    EXPECT_FALSE(scheme->dark());
    EXPECT_EQ(changes, 2);
}

}  // namespace

#include "system_color_scheme_test.moc"
