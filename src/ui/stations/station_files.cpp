#include "ui/stations/station_files.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <exception>

#include "platform/completer.h"
#include "platform/detach.h"
#include "platform/diagnostics.h"
#include "platform/json_file.h"
#include "stations/station_export.h"
#include "stations/station_import.h"
#include "stations/station_store.h"

namespace orvanta {

namespace {

// Resumes the caller after what the event loop holds now: the window's input and drawing.
QCoro::Task<> nextLoopPass() {
    Completer<> pass;
    postToLoop([pass]() mutable { pass.complete(); });
    co_await pass;
}

// The local path a file dialog chose. Qt 6.4's own dialog gives a name typed for saving as a URL
// without a scheme, parsed from the folder's path and the name (so a "#" or "?" splits it into
// parts): its whole text is the path, but for a "%", which it escapes.
std::optional<QString> chosenPath(const QUrl& file) {
    if (file.isLocalFile())
        return file.toLocalFile();
    const QString text = file.toString();
    if (file.scheme().isEmpty() && QDir::isAbsolutePath(text))
        return QUrl::fromPercentEncoding(text.toUtf8());
    return std::nullopt;
}

}  // namespace

StationFiles::StationFiles(StationStore& store, QObject* parent) : QObject(parent), _store(store) {}

QUrl StationFiles::startFolder() const {
    return QUrl::fromLocalFile(QDir::homePath());
}

void StationFiles::importFrom(const QUrl& file) {
    if (!importing())
        detach(_import(file.toLocalFile()));
}

QCoro::Task<> StationFiles::_import(QString path) {
    const QPointer<StationFiles> self(this);
    _setImportShare(0.0);
    ImportPlan plan;
    try {
        ImportReader reader(readPlaylistFile(path));
        while (reader.readLines(linesPerSlice)) {
            _setImportShare(reader.share());
            co_await nextLoopPass();
            if (!self)
                co_return;
        }
        plan = std::move(reader).plan();
    } catch (const std::exception& error) {
        writeDiagnostic(QStringLiteral("[stations] import failed: ") +
                        QString::fromLocal8Bit(error.what()));
    }
    _setImportShare(std::nullopt);
    if (plan.candidates.isEmpty()) {
        emit importFailed();
        co_return;
    }
    // Unchecked, the import never waits: nothing can have changed in between.
    const ImportSum sum = co_await importStations(_store, std::move(plan));
    emit imported(sum.added, sum.skipped, int(sum.refused.size()));
}

void StationFiles::_setImportShare(std::optional<double> share) {
    if (share == _importShare)
        return;
    _importShare = share;
    emit importProgressChanged();
}

void StationFiles::exportTo(const QUrl& file, const QString& extension) {
    const auto chosen = chosenPath(file);
    if (!chosen) {
        // No name at all would otherwise become a file named by the extension alone.
        writeDiagnostic(QStringLiteral("[stations] export failed: not a file: ") +
                        file.toDisplayString());
        emit exportFailed();
        return;
    }
    QString path = *chosen;
    if (!playlistFormatOf(QFileInfo(path).fileName()))
        path += extension;
    const auto format = playlistFormatOf(path);
    const auto stations = _store.stations();
    try {
        if (!format)
            throw std::runtime_error("not a playlist name: " + path.toStdString());
        replaceUserFile(path, playlistText(stations, *format));
    } catch (const std::exception& error) {
        writeDiagnostic(QStringLiteral("[stations] export failed: ") +
                        QString::fromLocal8Bit(error.what()));
        emit exportFailed();
        return;
    }
    emit exported(int(stations.size()));
}

}  // namespace orvanta
