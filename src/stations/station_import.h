#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "stations/link_check.h"
#include "stations/playlist.h"

namespace orvanta {

class StationStore;

// The text of the playlist file at `path`: UTF-8 without a byte-order mark, or Latin-1 when the
// bytes are not valid UTF-8. Throws std::runtime_error when it cannot be read, holds bytes that
// are no text (a NUL byte) or is larger than any playlist (kMaxPlaylistFileSize).
QString readPlaylistFile(const QString& path);
inline constexpr qint64 kMaxPlaylistFileSize = 64 * 1024 * 1024;

// An entry of an imported playlist that is not stored, and why.
struct ImportRefusal {
    int line = 0;
    QString location;  // as the file has it, made fit to print
    QString reason;
    bool operator==(const ImportRefusal&) const = default;
};

// An http or https entry of an imported playlist, as it would be stored unchecked.
struct ImportCandidate {
    QString url;                  // canonical, as stations store it
    std::optional<QString> name;  // the playlist's title as a one-line name
    bool hls = false;             // an ".m3u8" address
    int line = 0;
    bool operator==(const ImportCandidate&) const = default;
};

// What a playlist file offers: its station entries and the entries refused outright (another
// scheme, a relative location, a malformed one).
struct ImportPlan {
    QList<ImportCandidate> candidates;
    QList<ImportRefusal> refused;
};

ImportPlan importPlan(const QString& playlistText);

// Makes the plan importPlan() makes a number of lines at a time, so that the window can go on
// drawing between slices of a long playlist.
class ImportReader {
public:
    explicit ImportReader(QString playlistText);

    // Reads up to `count` more lines; false once every line has been read.
    bool readLines(qsizetype count);
    // How much of the playlist has been read, from 0 to 1.
    double share() const { return _reader.share(); }
    // The plan, once every line has been read.
    ImportPlan plan() &&;

private:
    PlaylistReader _reader;
    QList<std::optional<QString>> _links;  // each entry's link as canonical text; none: refused
};

struct ImportSum {
    int added = 0;
    int skipped = 0;               // already in the list
    QList<ImportRefusal> refused;  // the plan's refusals, then the link check's
};

// Appends the plan's stations in order as one change of the store (one notice, one write),
// skipping those whose URL is stored already (also by an earlier entry of the same file). With a
// checker, each is probed first and stored as the check
// found it (the stream inside a playlist, its HLS flag, the server's name when the playlist gives
// none); one the check refuses joins the refusals. A station without a name is named by its host.
QCoro::Task<ImportSum> importStations(StationStore& store, ImportPlan plan, LinkChecker check = {});

}  // namespace orvanta
