/*
 * Takes the data folder's lock for the window. The first try does not wait; if another window
 * holds the folder it is asked over the session bus to raise itself, otherwise the lock is tried
 * again with the default wait.
 */
#include "host/running_instance.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace orvanta {

namespace {

constexpr const char* kProgram = "orvanta";

// Asks the window of `holder` to show itself; true when one answered.
bool raise(const LockHolder& holder) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // For pid 4711 the name ending in ".instance4711" is tried first, as it names that process
    // exactly, then the plain one.
    for (const QString& name : {mediaPlayerBusName(holder.pid), mediaPlayerBusName()}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise"));
        // Blocks for at most 3 s per name; an error reply moves on to the next.
        if (bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return false;
}

}  // namespace

QString mediaPlayerBusName(std::optional<qint64> pid) {
    QString name = QStringLiteral("org.mpris.MediaPlayer2.orvanta");
    if (pid)
        name += QStringLiteral(".instance%1").arg(*pid);
    return name;
}

QCoro::Task<std::optional<DataFolderLock>> lockOrRaiseRunning(QString dataDir, Clock& clock) {
    try {
        co_return co_await DataFolderLock::acquire(dataDir, kProgram, clock, Millis(0));
    } catch (const DataFolderBusy& busy) {
        if (busy.holder() && busy.holder()->program == kProgram) {
            if (!raise(*busy.holder()))
                throw std::runtime_error(std::string(busy.what()) +
                                         ": another window has it open and did not answer");
            co_return std::nullopt;
        }
    }
    // Stands after the handler because co_await is not allowed inside a catch block. A
    // DataFolderBusy from here reaches the caller.
    co_return co_await DataFolderLock::acquire(dataDir, kProgram, clock);
}

}  // namespace orvanta
