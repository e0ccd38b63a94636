#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "platform/clock.h"

namespace orvanta {

// The process that holds a data folder's lock, as it wrote itself into the lock file.
struct LockHolder {
    QString program;
    qint64 pid = 0;
};

// The data folder stayed locked for the whole wait; `holder` is none when the lock file did not
// say who holds it.
class DataFolderBusy : public std::runtime_error {
public:
    DataFolderBusy(const QString& dataDir, std::optional<LockHolder> holder);
    const std::optional<LockHolder>& holder() const { return _holder; }

private:
    std::optional<LockHolder> _holder;
};

// An exclusive lock on a data folder, held from acquire() until the object is destroyed, so that
// the processes sharing the folder take turns at reading, changing and writing its files. It is
// flock(2) on DIR/.lock, which the kernel releases when the process ends however it ends. The
// holder writes its program name and pid into the file for those that wait. The file itself is
// never deleted: a process waiting on a deleted file would lock a name that nobody opens again.
class DataFolderLock {
public:
    // Tries at once and then every 50 ms on `clock` until `patience` has passed; throws
    // DataFolderBusy then, or std::runtime_error when the folder or the file cannot be made.
    static QCoro::Task<DataFolderLock> acquire(QString dataDir, QString program, Clock& clock,
                                               Millis patience = std::chrono::seconds(10));

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}

    int _fd = -1;
};

}  // namespace orvanta
