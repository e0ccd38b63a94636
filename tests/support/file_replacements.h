#pragma once

#include <sys/inotify.h>
#include <unistd.h>
#include <QFile>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace orvanta::testing {

// Watches a folder for files renamed into it, as every replacement of the program's files ends:
// how often a file was written, without a hook in the writer. The renames out of the folder's
// temporary files are watched too, since the kernel would merge renames in a row onto one name
// into one event.
class FileReplacements {
public:
    explicit FileReplacements(const QString& folder) : _fd(::inotify_init1(IN_NONBLOCK)) {
        if (_fd < 0 || ::inotify_add_watch(_fd, QFile::encodeName(folder).constData(),
                                           IN_MOVED_FROM | IN_MOVED_TO) < 0)
            throw std::runtime_error("cannot watch " + folder.toStdString());
    }
    ~FileReplacements() { ::close(_fd); }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // How many times `name` was replaced since the last call (or since the watch began).
    int of(const QString& name) {
        _read();
        return int(_names.removeAll(name));
    }

private:
    void _read() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0)
                    _names << QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
    }

    int _fd;
    QStringList _names;
};

}  // namespace orvanta::testing
