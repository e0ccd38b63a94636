#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace orvanta {

// What a saved song or a recording is tagged with.
struct SongTags {
    // The ICY title as the station sent it: "Artist - Title" gives both (the first " - " splits).
    QString streamTitle;
    QString station;
    QDate date;
};

struct ArtistAndTitle {
    std::optional<QString> artist;
    QString title;
};

ArtistAndTitle splitStreamTitle(const QString& streamTitle);

// An ID3v2.4 tag in UTF-8: TIT2 the title, TPE1 the artist when there is one, a comment with
// the station's name, TDRC the date. It goes before the first frame, of MP3 and ADTS alike.
QByteArray id3v24Tag(const SongTags& tags);

}  // namespace orvanta
