/*
 * Turns what a station sent, or its name and a start time, into song details and renders those as
 * the bytes of an ID3v2 tag. songTags and recordingTags only fill a SongTags; id3v24Tag alone
 * touches TagLib, through addText for the plain text frames. Nothing is kept between calls.
 */
#include "player/id3_tag.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

namespace orvanta {

namespace {

TagLib::String utf8(const QString& text) {
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

void addText(TagLib::ID3v2::Tag& tag, const char* id, const QString& text) {
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(utf8(text));
    tag.addFrame(frame);  // the tag owns its frames
}

}  // namespace

ArtistAndTitle splitStreamTitle(const QString& streamTitle) {
    const qsizetype separator = streamTitle.indexOf(QLatin1String(" - "));
    // Splits only with text on both sides: -1 (no separator) and 0 (nothing before it) fail the
    // first test. "A - B" has it at 1 and 4 < 5, so it splits; "A - " gives 4 >= 4 and stays
    // whole, untrimmed.
    if (separator <= 0 || separator + 3 >= streamTitle.size())
        return {std::nullopt, streamTitle};
    return {streamTitle.left(separator).trimmed(), streamTitle.mid(separator + 3).trimmed()};
}

SongTags songTags(const QString& streamTitle, const QString& station, const QDate& date) {
    ArtistAndTitle parts = splitStreamTitle(streamTitle);
    return {std::move(parts.title), std::move(parts.artist), std::nullopt, station, date};
}

SongTags recordingTags(const QString& station, const QDateTime& start) {
    const QString time = start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Without a station name the title is the time alone and no album is set.
    return {station.isEmpty() ? time : station + QLatin1Char(' ') + time, std::nullopt,
            station.isEmpty() ? std::nullopt : std::optional(station), station, start.date()};
}

QByteArray id3v24Tag(const SongTags& tags) {
    TagLib::ID3v2::Tag tag;
    addText(tag, "TIT2", tags.title);
    if (tags.artist)
        addText(tag, "TPE1", *tags.artist);
    if (tags.album)
        addText(tag, "TALB", *tags.album);
    if (!tags.station.isEmpty()) {
        auto* comment = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
        comment->setLanguage("XXX");  // unknown: the name is in the station's language
        comment->setText(utf8(tags.station));
        tag.addFrame(comment);
    }
    if (tags.date.isValid())
        addText(tag, "TDRC", tags.date.toString(Qt::ISODate));
    const TagLib::ByteVector bytes = tag.render(TagLib::ID3v2::v4);
    // Copies the bytes, since the rendered vector ends with this function.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace orvanta
