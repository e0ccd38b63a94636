/*
 * Implements the station record and its JSON form. The with... methods change a copy and leave the
 * original alone. fromJson tests the required fields before it reads them, so a malformed record
 * gives none instead of an exception from the JSON library.
 */
#include "stations/station.h"

#include <QUrl>

namespace orvanta {

namespace {
QString text(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.get<std::string>());
}
}  // namespace

Station::Station(QString id, QString name, QString url, bool hls, std::optional<QString> logo)
    : _id(std::move(id)), _name(std::move(name)), _url(std::move(url)), _hls(hls) {
    // Storing an empty logo as none keeps it out of the JSON and makes such a station equal to one
    // without a logo.
    if (logo && !logo->isEmpty())
        _logo = std::move(logo);
}

QString Station::host() const {
    return QUrl(_url).host();
}

Station Station::withName(QString name) const {
    Station renamed = *this;
    renamed._name = std::move(name);
    return renamed;
}

Station Station::withLink(QString url, bool hls) const {
    Station moved = *this;
    moved._url = std::move(url);
    moved._hls = hls;
    return moved;
}

bool isHlsAddress(const QString& url) {
    return QUrl(url).path().endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive);
}

nlohmann::ordered_json Station::toJson() const {
    nlohmann::ordered_json object = {
        {"id", _id.toStdString()}, {"name", _name.toStdString()}, {"url", _url.toStdString()}};
    if (_hls)
        object["hls"] = true;
    if (_logo)
        object["logo"] = _logo->toStdString();
    return object;
}

std::optional<Station> Station::fromJson(const nlohmann::ordered_json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto id = value.find("id");
    const auto name = value.find("name");
    const auto url = value.find("url");
    // The test against end() must come first, as an end iterator may not be dereferenced.
    for (const auto& field : {id, name, url})
        if (field == value.end() || !field->is_string())
            return std::nullopt;
    // An empty name is accepted, unlike an empty id or url.
    if (id->get_ref<const std::string&>().empty() || url->get_ref<const std::string&>().empty())
        return std::nullopt;

    const auto hls = value.find("hls");
    const auto logo = value.find("logo");
    std::optional<QString> logoText;
    if (logo != value.end() && logo->is_string())
        logoText = text(*logo);
    // is_boolean() guards get<bool>(), which throws for other types; "hls": 1 therefore reads as
    // false.
    return Station(text(*id), text(*name), text(*url),
                   hls != value.end() && hls->is_boolean() && hls->get<bool>(), logoText);
}

}  // namespace orvanta
