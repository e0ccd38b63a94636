/*
 * Brings a playlist file into the station list in three steps: readPlaylistFile yields text,
 * importPlan sorts its entries without touching network or store, and importStations works through
 * the candidates one after another. Duplicates are found by asking the store, so an entry must be
 * added before the next is looked at. The store is held by reference across the awaits and must
 * outlive the task.
 */
#include "stations/station_import.h"

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

#include "platform/remote_text.h"
#include "stations/playlist.h"
#include "stations/station_name.h"
#include "stations/station_store.h"

namespace orvanta {

namespace {

// Longest location a refusal line shows; a line of a non-playlist can be megabytes long.
constexpr qsizetype kShownLocationLength = 300;

std::optional<QString> oneLineName(const std::optional<QString>& title) {
    if (!title)
        return std::nullopt;
    const QString name = remoteName(*title);
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

}  // namespace

QString readPlaylistFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString("cannot open %1: %2").arg(path, file.errorString()).toStdString());
    // One byte past the limit tells a file that is too large from one that just fits, also for
    // a device or a pipe that never ends.
    const QByteArray bytes = file.read(kMaxPlaylistFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QString("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    if (bytes.size() > kMaxPlaylistFileSize)
        throw std::runtime_error("not a playlist: the file is larger than 64 MiB");
    // UTF-16 text with ASCII characters holds NUL bytes too, so it is refused here as well.
    if (bytes.contains('\0'))
        throw std::runtime_error("not a playlist: the file holds binary data");
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a leading byte-order mark
    // The QString type matters: decode() returns a proxy that does its work on conversion, and
    // hasError() tells nothing before that.
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

ImportPlan importPlan(const QString& playlistText) {
    ImportPlan plan;
    for (const auto& entry : playlistEntries(playlistText)) {
        // With an empty base a relative location such as "stream.mp3" cannot resolve and joins the
        // refusals.
        if (const auto link = playlistLink(entry.location, QUrl())) {
            const QString url = canonicalLinkText(*link);
            plan.candidates.append(
                ImportCandidate{url, oneLineName(entry.title), isHlsAddress(url), entry.line});
        } else {
            plan.refused.append(ImportRefusal{
                entry.line, cutToLength(withoutControls(entry.location), kShownLocationLength),
                QStringLiteral("not an http or https link")});
        }
    }
    return plan;
}

QCoro::Task<ImportSum> importStations(StationStore& store, ImportPlan plan, LinkChecker check) {
    ImportSum sum{0, 0, plan.refused};
    for (const auto& candidate : plan.candidates) {
        // Asking before the check spares a probe for an address already stored.
        if (store.containsUrl(candidate.url)) {
            ++sum.skipped;
            continue;
        }
        QString url = candidate.url;
        bool hls = candidate.hls;
        std::optional<QString> name = candidate.name;
        if (check) {
            const LinkCheck result = co_await check(candidate.url);
            if (result.problem) {
                sum.refused.append(
                    ImportRefusal{candidate.line, candidate.url, linkProblemName(*result.problem)});
                continue;
            }
            url = *result.url;
            hls = result.hls;
            // The playlist's own title wins over the name the server gave.
            if (!name)
                name = result.name;
            // The check may return another address than the candidate's. Two entries that lead to
            // the same stream differ at the first test and meet here, where the second is skipped.
            if (store.containsUrl(url)) {
                ++sum.skipped;
                continue;
            }
        }
        // The host fallback uses the final address, so after a check it names the stream's host,
        // not the playlist's.
        store.add(nameOrHost(name, url), url, hls);
        ++sum.added;
    }
    co_return sum;
}

}  // namespace orvanta
