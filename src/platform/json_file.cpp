#include "platform/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/system_error.h"

namespace orvanta {

namespace {

// One arg() call fills in all three texts, so a "%1" inside a path is not taken for a placeholder.
std::runtime_error fileError(const QString& what, const QString& path, const QString& reason) {
    return std::runtime_error(QString("%1 %2: %3").arg(what, path, reason).toStdString());
}

void writeAll(int fd, const QByteArray& text, const QString& path) {
    // A write may take only part of the text, and an interrupted one (-1 with EINTR) counts as
    // zero bytes and is repeated. If 4 of 10 bytes were written, the next call offers the other 6.
    for (qsizetype done = 0; done < text.size();) {
        const auto written = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (written < 0 && errno != EINTR)
            throw systemError("cannot write", path);
        done += std::max<qsizetype>(written, 0);
    }
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw systemError("cannot open", folder);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        throw systemError("cannot sync", folder);
}

// A temporary file of its own beside the target, so that writers never share one; it is removed
// unless it has been renamed onto the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
        : _name(QFile::encodeName(target) + ".XXXXXX"), _fd(::mkostemp(_name.data(), O_CLOEXEC)) {
        if (_fd < 0)
            throw systemError("cannot create a temporary file for", target);
    }
    ~TemporaryFile() {
        if (_fd >= 0)
            ::close(_fd);
        if (!_renamed)
            ::unlink(_name.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    QString path() const { return QFile::decodeName(_name); }

    // mkostemp makes the file readable by the user alone.
    void setMode(mode_t mode) {
        if (::fchmod(_fd, mode) != 0)
            throw systemError("cannot set the permissions of", path());
    }

    void writeAndSync(const QByteArray& text) {
        writeAll(_fd, text, path());
        if (::fsync(_fd) != 0)
            throw systemError("cannot sync", path());
        // The descriptor is given up before closing, so the destructor does not close the same
        // number again when close() fails.
        const int fd = std::exchange(_fd, -1);
        if (::close(fd) != 0)
            throw systemError("cannot close", path());
    }

    void renameOnto(const QString& target) {
        renameReplacing(path(), target);
        _renamed = true;
    }

private:
    // mkostemp fills in the X's inside `_name`, so `_name` must stay declared before `_fd`.
    QByteArray _name;
    int _fd;
    bool _renamed = false;
};

// Replaces `path` through a temporary file of its own; it gets `mode`, or stays the user's alone.
void replaceWithMode(const QString& path, const QByteArray& text, std::optional<mode_t> mode) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw fileError("cannot create folder", folder, "mkpath failed");
    TemporaryFile temporary(path);
    if (mode)
        temporary.setMode(*mode);
    temporary.writeAndSync(text);
    temporary.renameOnto(path);
    // The rename is durable only once the folder's entry is on the disk too.
    syncFolder(folder);
}

// Where writing to `path` lands: `path` itself, or for a symbolic link the file it leads to,
// through every link of a chain; a link whose target is missing leads to that target.
QString linkTarget(const QString& path) {
    QString target = path;
    for (int links = 0; QFileInfo(target).isSymLink(); ++links) {
        if (links == 40)  // as the kernel's limit, against a loop
            throw fileError("cannot write", path, "too many levels of symbolic links");
        target = QFileInfo(target).symLinkTarget();
    }
    return target;
}

void copyToBackup(const QString& path) {
    QFile file(path);
    const QString backup = backupPath(path);
    if (file.exists() && !file.copy(backup))
        throw fileError("cannot copy", path + " to " + backup, file.errorString());
}

}  // namespace

JsonFile::JsonFile(QString path, FailureHandler onSaveFailed)
    : _state(std::make_shared<State>(State{std::move(path), std::move(onSaveFailed)})) {
    // Starts out completed, so the first save has a settled predecessor and saved() has nothing to
    // wait for when no write was queued.
    _tail.complete();
}

bool JsonFile::exists() const {
    return QFileInfo::exists(_state->path);
}

nlohmann::ordered_json JsonFile::read() const {
    QFile file(_state->path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError("cannot open", _state->path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError("cannot read", _state->path, file.errorString());
    // The parser would take a NUL byte for the end of the text; JSON never holds one raw.
    if (bytes.contains('\0'))
        throw std::runtime_error("not JSON: the file holds a NUL byte");
    // The parser rejects malformed UTF-8 inside strings; outside them any non-ASCII byte is
    // already a syntax error.
    try {
        return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(error.what());
    }
}

std::string JsonFile::encode(const nlohmann::ordered_json& value) {
    // Invalid UTF-8 in a string becomes U+FFFD instead of making dump() throw; other non-ASCII
    // text is written unescaped.
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonFile::save(const nlohmann::ordered_json& value) {
    const std::string encoded = encode(value);
    const bool writeWaiting = _state->waiting.has_value();
    _state->waiting = QByteArray(encoded.data(), qsizetype(encoded.size()));
    if (writeWaiting)
        return;
    Completer<> previous = std::exchange(_tail, Completer<>{});
    // whenSettled always runs the write on a later loop pass, after the previous write.
    previous.whenSettled([state = _state, done = _tail]() mutable {
        const QByteArray text = *std::exchange(state->waiting, std::nullopt);
        try {
            if (state->backUpFirst) {
                copyToBackup(state->path);
                state->backUpFirst = false;
            }
            replaceFile(state->path, text);
            state->latestFailed = false;
        } catch (const std::exception& error) {
            state->latestFailed = true;
            if (state->onSaveFailed)
                state->onSaveFailed(QString::fromUtf8(error.what()));
        }
        done.complete();
    });
}

// The flag is looked at when a write runs, so a save already queued but not yet run makes the
// backup too.
void JsonFile::backUpBeforeNextWrite() {
    _state->backUpFirst = true;
}

QCoro::Task<bool> JsonFile::saved() const {
    // Copied before the wait, so saves queued meanwhile do not lengthen it and the JsonFile may be
    // destroyed during it.
    const Completer<> tail = _tail;
    const auto state = _state;
    co_await tail;
    co_return !state->latestFailed;
}

QString backupPath(const QString& path) {
    QString candidate = path + ".broken";
    for (int number = 1; QFileInfo::exists(candidate); ++number)
        candidate = QString("%1.broken.%2").arg(path).arg(number);
    return candidate;
}

void replaceFile(const QString& path, const QByteArray& text) {
    replaceWithMode(path, text, std::nullopt);
}

void replaceUserFile(const QString& path, const QByteArray& text) {
    const QString target = linkTarget(path);
    struct stat existing {};
    std::optional<mode_t> kept;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        kept = existing.st_mode & 0777;
    replaceWithMode(target, text, kept);
}

void renameReplacing(const QString& from, const QString& to) {
    // std::rename replaces an existing target in one step, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw systemError("cannot rename", from + " to " + to);
}

}  // namespace orvanta
