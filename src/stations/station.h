#pragma once

#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace orvanta {

// One station of the user's list. Immutable: a rename makes a new record with the same id.
class Station {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(bool hls READ hls CONSTANT)
    Q_PROPERTY(QString logo READ logoOrEmpty CONSTANT)
    Q_PROPERTY(QString host READ host CONSTANT)

public:
    Station() = default;  // for Qt's meta-type system only; a real station has an id and a url
    // An empty logo counts as none.
    Station(QString id, QString name, QString url, bool hls = false,
            std::optional<QString> logo = std::nullopt);

    const QString& id() const { return _id; }
    const QString& name() const { return _name; }
    const QString& url() const { return _url; }
    bool hls() const { return _hls; }
    const std::optional<QString>& logo() const { return _logo; }
    QString logoOrEmpty() const { return _logo.value_or(QString()); }
    // The host part of the URL, for showing under the name.
    QString host() const;

    Station withName(QString name) const;
    // The same station (id, name, logo) at another address.
    Station withLink(QString url, bool hls) const;

    // {"id", "name", "url"} then "hls": true only when set, then "logo" only when present.
    nlohmann::ordered_json toJson() const;
    // None unless `value` is an object with string "id", "name" and "url", "id" and "url"
    // non-empty. "hls" counts only as the literal true; other keys are ignored.
    static std::optional<Station> fromJson(const nlohmann::ordered_json& value);

    bool operator==(const Station&) const = default;

private:
    QString _id;
    QString _name;
    QString _url;
    bool _hls = false;
    std::optional<QString> _logo;
};

// Whether a station address names an HLS playlist (its path ends in ".m3u8"), for addresses
// stored without a check that would have said so.
bool isHlsAddress(const QString& url);

}  // namespace orvanta

Q_DECLARE_METATYPE(orvanta::Station)
