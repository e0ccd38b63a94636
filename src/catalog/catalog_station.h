#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace orvanta {

// One search hit of the station catalog, read from its JSON (keys in the comments). The texts
// shown to the user (name, codec, country, tags) are single lines without control characters.
class CatalogStation {
    Q_GADGET
    Q_PROPERTY(QString stationUuid READ stationUuid CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString codec READ codec CONSTANT)
    Q_PROPERTY(int bitrate READ bitrate CONSTANT)
    Q_PROPERTY(QString country READ country CONSTANT)
    Q_PROPERTY(QStringList tags READ tags CONSTANT)
    Q_PROPERTY(bool hls READ hls CONSTANT)
    Q_PROPERTY(QString favicon READ faviconText CONSTANT)

public:
    struct Fields {
        QString stationUuid;             // "stationuuid", non-empty
        QString name;                    // "name", non-empty
        QString url;                     // "url_resolved" when not blank, else "url"; non-empty
        QString codec;                   // "codec", may be empty
        int bitrate = 0;                 // "bitrate" in kbit/s; 0 unless a JSON integer
        QString country;                 // "countrycode", upper case, may be empty
        QStringList tags;                // "tags", split at commas
        bool hls = false;                // "hls": 1 or true
        std::optional<QString> favicon;  // "favicon", only when it starts with "http"
        bool operator==(const Fields&) const = default;
    };

    CatalogStation() = default;
    explicit CatalogStation(Fields fields) : _f(std::move(fields)) {}

    // None unless `value` is an object with an id, a name and a URL.
    static std::optional<CatalogStation> fromJson(const nlohmann::json& value);

    const QString& stationUuid() const { return _f.stationUuid; }
    const QString& name() const { return _f.name; }
    const QString& url() const { return _f.url; }
    const QString& codec() const { return _f.codec; }
    int bitrate() const { return _f.bitrate; }
    const QString& country() const { return _f.country; }
    const QStringList& tags() const { return _f.tags; }
    bool hls() const { return _f.hls; }
    const std::optional<QString>& favicon() const { return _f.favicon; }
    const Fields& fields() const { return _f; }

    // For bindings: the favicon URL, or empty when there is none.
    QString faviconText() const { return _f.favicon.value_or(QString()); }

    bool operator==(const CatalogStation& other) const { return _f == other._f; }

private:
    Fields _f;
};

}  // namespace orvanta

Q_DECLARE_METATYPE(orvanta::CatalogStation)
