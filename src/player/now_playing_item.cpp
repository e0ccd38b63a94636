/*
 * Builds the item for the media controls from a station, and changed copies of it when the song
 * title or the station's name changes.
 */
#include "player/now_playing_item.h"

namespace orvanta {

NowPlayingItem::NowPlayingItem(QString id, QString title, std::optional<QString> artist,
                               std::optional<QUrl> artUri)
    : _id(std::move(id)),
      _title(std::move(title)),
      _artist(std::move(artist)),
      _artUri(std::move(artUri)) {}

NowPlayingItem NowPlayingItem::forStation(const Station& station) {
    std::optional<QUrl> art;
    if (station.logo()) {
        // The host loads the art: only web images, as everywhere logos are shown.
        const QUrl url(*station.logo(), QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https"))
            art = url;
    }
    return NowPlayingItem(station.id(), station.name(), std::nullopt, art);
}

// Passing nullopt clears the artist; id, title and art carry over.
NowPlayingItem NowPlayingItem::withArtist(std::optional<QString> artist) const {
    return NowPlayingItem(_id, _title, std::move(artist), _artUri);
}

NowPlayingItem NowPlayingItem::withTitle(QString title) const {
    return NowPlayingItem(_id, std::move(title), _artist, _artUri);
}

}  // namespace orvanta
