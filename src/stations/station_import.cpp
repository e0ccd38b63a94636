/*
 * Brings stations from a playlist file into the store in three steps: the file is read and
 * decoded, its text becomes a plan of usable links and refusals, and the plan is carried out
 * against the stored list. Making the plan needs neither the store nor a link check; both come in
 * with the last step. Duplicates are found by comparing link text, which is why the plan holds
 * links in canonical form.
 */
#include "stations/station_import.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <limits>
#include <stdexcept>

#include "platform/remote_text.h"
#include "stations/station_name.h"
#include "stations/station_store.h"

namespace orvanta {

namespace {

// Longest location a refusal line shows; a line of a non-playlist can be megabytes long.
constexpr qsizetype kShownLocationLength = 300;

// A title that cleans to nothing becomes none, so that a name found by the link check can still
// take its place.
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
    if (bytes.contains('\0'))
        throw std::runtime_error("not a playlist: the file holds binary data");
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a leading byte-order mark
    const QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are read as Latin-1, where every byte is a character, so this
    // fallback cannot fail.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

ImportPlan importPlan(const QString& playlistText) {
    ImportReader reader(playlistText);
    while (reader.readLines(std::numeric_limits<qsizetype>::max())) {
    }
    return std::move(reader).plan();
}

ImportReader::ImportReader(QString playlistText) : _reader(std::move(playlistText)) {}

bool ImportReader::readLines(qsizetype count) {
    const bool more = _reader.readLines(count);
    // The links are made as the entries come, as that is most of the work.
    const auto& entries = _reader.entriesSoFar();
    // _links runs parallel to the reader's entries, with none for an unusable location, so its
    // size is the index of the first entry still to do: with 3 links and 5 entries, indexes 3 and
    // 4 are handled.
    for (qsizetype index = _links.size(); index < entries.size(); ++index) {
        const auto link = playlistLink(entries[index].location, QUrl());
        _links.append(link ? std::optional(canonicalLinkText(*link)) : std::nullopt);
    }
    return more;
}

ImportPlan ImportReader::plan() && {
    ImportPlan plan;
    // PLS titles are put in only here, so the plan is complete only after readLines() has returned
    // false. The entries keep their order, and _links still fits them by index.
    const QList<PlaylistEntry> entries = std::move(_reader).entries();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const PlaylistEntry& entry = entries[index];
        if (const auto& url = _links[index]) {
            plan.candidates.append(
                ImportCandidate{*url, oneLineName(entry.title), isHlsAddress(*url), entry.line});
        } else {
            plan.refused.append(ImportRefusal{
                entry.line, cutToLength(withoutControls(entry.location), kShownLocationLength),
                QStringLiteral("not an http or https link")});
        }
    }
    return plan;
}

// The coroutine holds `store` by reference across each co_await, so the store must outlive it.
QCoro::Task<ImportSum> importStations(StationStore& store, ImportPlan plan, LinkChecker check) {
    ImportSum sum{0, 0, plan.refused};
    QSet<QString> known;  // the stored links and those of the entries taken so far
    for (const auto& station : store.stations())
        known.insert(station.url());
    QList<NewStation> taken;
    for (const auto& candidate : plan.candidates) {
        if (known.contains(candidate.url)) {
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
            if (!name)
                name = result.name;
            // The check may return another address, such as a stream found inside a playlist link,
            // so duplicates are tested for again.
            if (known.contains(url)) {
                ++sum.skipped;
                continue;
            }
        }
        known.insert(url);
        taken.append(NewStation{nameOrHost(name, url), url, hls, std::nullopt});
    }
    // Everything is added in one call after the last check, so an exception from a check leaves
    // the store as it was.
    store.addAll(taken);
    sum.added = int(taken.size());
    co_return sum;
}

}  // namespace orvanta
