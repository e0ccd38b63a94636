#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvanta::testing {

// A saved song or recording as a player's library reads it: the ID3v2 tag by TagLib, the audio
// after it.
struct SavedSong {
    int id3Version = 0;
    QString title;
    QString artist;
    QString comment;
    QString date;
    QByteArray audio;
};

SavedSong readSavedSong(const QString& path);

// The index of the frame of `source` (whole frames only) that holds byte `position`.
int frameHoldingByte(QByteArrayView source, qint64 position);

}  // namespace orvanta::testing
