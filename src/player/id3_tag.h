#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orvanta {

// What a saved song or a recording is tagged with.
struct SongTags {
    QString title;
    std::optional<QString> artist;
    std::optional<QString> album;
    QString station;
    QDate date;
};

struct ArtistAndTitle {
    std::optional<QString> artist;
    QString title;
};

// "Artist - Title" as stations send it gives both (the first " - " splits).
ArtistAndTitle splitStreamTitle(const QString& streamTitle);

// A saved song: its ICY title split into artist and title.
SongTags songTags(const QString& streamTitle, const QString& station, const QDate& date);
// A recording holds whatever the station played, so its name is not split: the title is the
// station and the start time, which tells recordings apart in a player's list, and the album the
// station, which groups them.
SongTags recordingTags(const QString& station, const QDateTime& start);

// An ID3v2.4 tag in UTF-8: TIT2 the title, TPE1 the artist and TALB the album where there are
// ones, a comment with the station's name, TDRC the date. It goes before the first frame, of MP3
// and ADTS alike.
QByteArray id3v24Tag(const SongTags& tags);

}  // namespace orvanta
