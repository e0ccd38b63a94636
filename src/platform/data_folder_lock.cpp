/*
 * Takes turns on a folder through an exclusive flock on a lock file, polled from a coroutine so
 * that the thread is not blocked while it waits. The winner records its program name and pid as
 * JSON in that file, and a waiter that gives up reads them for its error message. The descriptor
 * is the lock: the object that owns it holds the lock, and -1 marks one that owns nothing.
 */
#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/system_error.h"

namespace orvanta {

namespace {

constexpr Millis pollInterval{50};

int openLockFile(const QString& dataDir) {
    if (!QDir().mkpath(dataDir))
        throw std::runtime_error(QString("cannot create folder %1").arg(dataDir).toStdString());
    const QString path = QDir(dataDir).filePath(".lock");
    // Close-on-exec: a child process must not keep the lock alive after this one has let go.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw systemError("cannot open", path);
    return fd;
}

// LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of blocking the thread;
// acquire() reads errno straight after this call.
bool tryLock(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void writeHolder(int fd, const QString& program) {
    const std::string text =
        nlohmann::json{{"program", program.toStdString()}, {"pid", ::getpid()}}.dump() + "\n";
    // Only a courtesy for those that wait: the lock is held whether or not this succeeds.
    [[maybe_unused]] const bool written =
        ::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

// Runs without the lock, so the text may be empty or half written; the non-throwing parse then
// yields a discarded value, which is no object, and the result is none.
std::optional<LockHolder> readHolder(int fd) {
    QByteArray text(4096, '\0');
    const auto length = ::pread(fd, text.data(), text.size(), 0);
    if (length <= 0)
        return std::nullopt;
    text.truncate(length);
    const auto holder = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const bool complete = holder.is_object() && holder.contains("program") &&
                          holder["program"].is_string() && holder.contains("pid") &&
                          holder["pid"].is_number_integer();
    if (!complete)
        return std::nullopt;
    return LockHolder{QString::fromStdString(holder["program"].get<std::string>()),
                      holder["pid"].get<qint64>()};
}

QString describe(const QString& dataDir, const std::optional<LockHolder>& holder) {
    QString text = QString("the data folder %1 stayed locked").arg(dataDir);
    if (holder)
        text += QString(": held by %1 (pid %2)").arg(holder->program).arg(holder->pid);
    return text;
}

}  // namespace

DataFolderBusy::DataFolderBusy(const QString& dataDir, std::optional<LockHolder> holder)
    : std::runtime_error(describe(dataDir, holder).toStdString()), _holder(std::move(holder)) {}

QCoro::Task<DataFolderLock> DataFolderLock::acquire(QString dataDir, QString program, Clock& clock,
                                                    Millis patience) {
    // Owned from here on, so that the file is closed whichever way this ends.
    DataFolderLock lock(openLockFile(dataDir));
    const TimePoint deadline = clock.now() + patience;
    while (!tryLock(lock._fd)) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            throw systemError("cannot lock", QDir(dataDir).filePath(".lock"));
        // Checked after a failed try, so even a patience of zero gets one attempt. With 120 ms and
        // exact sleeps the tries fall at 0, 50, 100 and 150 ms, and the last one throws.
        if (clock.now() >= deadline)
            throw DataFolderBusy(dataDir, readHolder(lock._fd));
        co_await clock.sleep(pollInterval);
    }
    // Written only with the lock in hand, or it would overwrite the entry of the real holder.
    writeHolder(lock._fd, program);
    co_return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)) {}

// The swap leaves this object's former descriptor in `other`, so that lock is released when
// `other` is destroyed, not here.
DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    std::swap(_fd, other._fd);
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor of the open file releases the lock.
    if (_fd >= 0)
        ::close(_fd);
}

}  // namespace orvanta
