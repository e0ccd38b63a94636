/*
 * Moves the station list to and from playlist files and reports each outcome as a signal. Errors
 * thrown on the way are written to the diagnostics and become a plain failure signal, so no
 * exception of the standard kind leaves the guarded steps.
 */
#include "ui/stations/station_files.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "platform/diagnostics.h"
#include "platform/json_file.h"
#include "stations/station_export.h"
#include "stations/station_import.h"
#include "stations/station_store.h"

namespace orvanta {

StationFiles::StationFiles(StationStore& store, QObject* parent) : QObject(parent), _store(store) {}

QUrl StationFiles::startFolder() const {
    return QUrl::fromLocalFile(QDir::homePath());
}

void StationFiles::importFrom(const QUrl& file) {
    ImportPlan plan;
    try {
        plan = importPlan(readPlaylistFile(file.toLocalFile()));
    } catch (const std::exception& error) {
        writeDiagnostic(QStringLiteral("[stations] import failed: ") +
                        QString::fromLocal8Bit(error.what()));
    }
    // A failed read leaves the plan empty, so it ends here just like a readable file without
    // stations.
    if (plan.candidates.isEmpty()) {
        emit importFailed();
        return;
    }
    // Unchecked, the import never waits: the task has finished when it returns.
    importStations(_store, std::move(plan)).then([this](const ImportSum& sum) {
        emit imported(sum.added, sum.skipped, int(sum.refused.size()));
    });
}

void StationFiles::exportTo(const QUrl& file, const QString& extension) {
    if (!file.isLocalFile()) {
        // No name at all would otherwise become a file named by the extension alone.
        emit exportFailed();
        return;
    }
    QString path = file.toLocalFile();
    // "radio" with the extension ".m3u" becomes "radio.m3u", while "radio.pls" stays as it is.
    if (!playlistFormatOf(QFileInfo(path).fileName()))
        path += extension;
    // Judged again on the final path, as an appended extension decides the format too.
    const auto format = playlistFormatOf(path);
    // Taken once, so the count reported at the end is that of the stations written.
    const auto stations = _store.stations();
    try {
        // Thrown to share the failure path below.
        if (!format)
            throw std::runtime_error("not a playlist name: " + path.toStdString());
        replaceFile(path, playlistText(stations, *format), FileAccess::umask);
    } catch (const std::exception& error) {
        writeDiagnostic(QStringLiteral("[stations] export failed: ") +
                        QString::fromLocal8Bit(error.what()));
        emit exportFailed();
        return;
    }
    emit exported(int(stations.size()));
}

}  // namespace orvanta
