#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/completer.h"

namespace orvanta {

// One of the program's own JSON files, replaced whole on every save: the text goes to a
// temporary file of its own beside NAME ("NAME.XXXXXX", readable by the user alone), is synced
// to the disk, and is then renamed over NAME and the folder synced, so a reader (or a process
// killed mid-write) only ever sees the old file or the new one, and writers of other processes
// never share a temporary file. A failed write removes its temporary file. Saves of one file run
// one after another; saves queued while a write waits for its turn join it, and it writes the
// newest of their texts, so a burst of changes costs one write.
class JsonFile {
public:
    // Called with the error's description when a queued write fails. Writes may finish after the
    // owner is gone, so the handler must not refer to it.
    using FailureHandler = std::function<void(const QString& error)>;

    JsonFile(QString path, FailureHandler onSaveFailed);

    const QString& path() const { return _state->path; }
    bool exists() const;

    // Reads and decodes the whole file; throws std::runtime_error describing what went wrong
    // (unreadable, not UTF-8, not JSON).
    nlohmann::ordered_json read() const;

    // Encodes `value` now (two-space indent, no trailing newline) and queues the write, or hands
    // the text to the write already waiting; returns before anything touches the disk.
    void save(const nlohmann::ordered_json& value);

    // The next write first copies the file as it is now to backupPath(); until a copy has been
    // made, writes fail, so that a file that could not be read is never lost unseen.
    void backUpBeforeNextWrite();

    // Completes once every write queued so far has finished; true when the file holds the text
    // of the latest one (no write queued counts as true).
    QCoro::Task<bool> saved() const;

    // The text save() writes for `value`.
    static std::string encode(const nlohmann::ordered_json& value);

private:
    struct State {
        QString path;
        FailureHandler onSaveFailed;
        bool latestFailed = false;
        bool backUpFirst = false;
        std::optional<QByteArray> waiting = std::nullopt;  // the newest text, while its write waits
    };
    std::shared_ptr<State> _state;
    Completer<> _tail;  // completion of the write that carries the newest text
};

// Where an unreadable `path` is kept: the first of NAME.broken, NAME.broken.1, NAME.broken.2, ...
// that does not exist, so that an earlier backup is never replaced.
QString backupPath(const QString& path);

// Replaces the file at `path` with `text` as JsonFile does (its own temporary file, synced,
// renamed over `path`, the folder synced), creating the folder when missing; the new file is
// readable by the user alone. Throws std::runtime_error on failure and leaves no temporary file
// behind.
void replaceFile(const QString& path, const QByteArray& text);

// Writes `text` to a file the user named (an exported playlist) the same way, but as the user
// would expect of writing over it: a symbolic link is written through (its target is replaced,
// in the target's folder) and a file written over keeps its permissions. A new file is readable
// by the user alone, since what is written (links with a password) may be private.
void replaceUserFile(const QString& path, const QByteArray& text);

// Renames `from` onto `to`, replacing an existing `to`; throws std::runtime_error on failure.
void renameReplacing(const QString& from, const QString& to);

}  // namespace orvanta
