#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvanta {

class StationStore;

// The list in and out of playlist files chosen in the file dialog: import adds the http and
// https entries of an M3U or PLS file unchecked, as `orvanta-cli stations import` does; export
// writes the list as M3U or PLS.
class StationFiles : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StationFiles)
    QML_UNCREATABLE("the station files are the App's")
    // Where the file dialogs start: the user's home folder.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
    // While an import reads its file: how much of it has been read, from 0 to 1.
    Q_PROPERTY(bool importing READ importing NOTIFY importProgressChanged)
    Q_PROPERTY(double importShare READ importShare NOTIFY importProgressChanged)

public:
    // Lines of a playlist read between two passes of the event loop: a few milliseconds' work.
    static constexpr qsizetype linesPerSlice = 1000;

    explicit StationFiles(StationStore& store, QObject* parent = nullptr);

    QUrl startFolder() const;
    bool importing() const { return _importShare.has_value(); }
    double importShare() const { return _importShare.value_or(0.0); }

    // Reads the file a slice of lines per pass of the event loop, so the window goes on drawing
    // and playing, then adds its stations as one change of the list. Ignored while an import
    // runs.
    Q_INVOKABLE void importFrom(const QUrl& file);
    // A name without ".m3u", ".m3u8" or ".pls" gets `extension` (one of those) appended.
    Q_INVOKABLE void exportTo(const QUrl& file, const QString& extension);

signals:
    void imported(int added, int skipped, int refused);
    // The file could not be read, or holds no station.
    void importFailed();
    void exported(int count);
    void exportFailed();
    void importProgressChanged();

private:
    QCoro::Task<> _import(QString path);
    void _setImportShare(std::optional<double> share);

    StationStore& _store;
    std::optional<double> _importShare;
};

}  // namespace orvanta
