#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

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

public:
    explicit StationFiles(StationStore& store, QObject* parent = nullptr);

    QUrl startFolder() const;

    Q_INVOKABLE void importFrom(const QUrl& file);
    // A name without ".m3u", ".m3u8" or ".pls" gets `extension` (one of those) appended.
    Q_INVOKABLE void exportTo(const QUrl& file, const QString& extension);

signals:
    void imported(int added, int skipped, int refused);
    // The file could not be read, or holds no station.
    void importFailed();
    void exported(int count);
    void exportFailed();

private:
    StationStore& _store;
};

}  // namespace orvanta
