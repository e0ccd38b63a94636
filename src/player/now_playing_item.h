#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "stations/station.h"

namespace orvanta {

// What the media controls show: the station as title, the stream's song title as artist.
// Immutable; every change builds a new item.
class NowPlayingItem {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString artist READ artistOrEmpty CONSTANT)
    Q_PROPERTY(QUrl artUri READ artUriOrEmpty CONSTANT)

public:
    NowPlayingItem() = default;  // for Qt's meta-type system only
    NowPlayingItem(QString id, QString title, std::optional<QString> artist,
                   std::optional<QUrl> artUri);

    // The station's id and name, no artist, the logo as art when it is an http or https URL.
    static NowPlayingItem forStation(const Station& station);

    const QString& id() const { return _id; }
    const QString& title() const { return _title; }
    const std::optional<QString>& artist() const { return _artist; }
    const std::optional<QUrl>& artUri() const { return _artUri; }
    QString artistOrEmpty() const { return _artist.value_or(QString()); }
    QUrl artUriOrEmpty() const { return _artUri.value_or(QUrl()); }

    NowPlayingItem withArtist(std::optional<QString> artist) const;
    NowPlayingItem withTitle(QString title) const;

    bool operator==(const NowPlayingItem&) const = default;

private:
    QString _id;
    QString _title;
    std::optional<QString> _artist;
    std::optional<QUrl> _artUri;
};

}  // namespace orvanta

Q_DECLARE_METATYPE(orvanta::NowPlayingItem)
