#include "catalog/catalog_station.h"

#include <climits>
#include <cstdint>

#include "platform/remote_text.h"

namespace orvanta {

namespace {

// A string value trimmed; anything that is not a JSON string counts as empty.
QString text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get_ref<const std::string&>()).trimmed();
}

// A value shown to the user, as one clean line of bounded length.
QString shownText(const nlohmann::json& object, const char* key) {
    return remoteName(text(object, key));
}

}  // namespace

std::optional<CatalogStation> CatalogStation::fromJson(const nlohmann::json& value) {
    if (!value.is_object())
        return std::nullopt;
    Fields f;
    f.stationUuid = text(value, "stationuuid");
    f.name = shownText(value, "name");
    f.url = text(value, "url_resolved");
    if (f.url.isEmpty())
        f.url = text(value, "url");
    if (f.stationUuid.isEmpty() || f.name.isEmpty() || f.url.isEmpty())
        return std::nullopt;
    f.codec = shownText(value, "codec");
    if (const auto bitrate = value.find("bitrate");
        bitrate != value.end() && bitrate->is_number_integer()) {
        // A number beyond int is nonsense from the catalog; it counts as no bit rate.
        if (bitrate->is_number_unsigned()) {
            const auto number = bitrate->get<std::uint64_t>();
            if (number <= INT_MAX)
                f.bitrate = static_cast<int>(number);
        } else {
            const auto number = bitrate->get<std::int64_t>();
            if (number >= INT_MIN && number <= INT_MAX)
                f.bitrate = static_cast<int>(number);
        }
    }
    f.country = shownText(value, "countrycode").toUpper();
    for (const auto& tag : text(value, "tags").split(',')) {
        if (const QString cleaned = remoteName(tag); !cleaned.isEmpty())
            f.tags.append(cleaned);
    }
    if (const auto hls = value.find("hls"); hls != value.end())
        f.hls = (hls->is_number() && *hls == 1) || (hls->is_boolean() && hls->get<bool>());
    if (const QString favicon = text(value, "favicon"); favicon.startsWith(QLatin1String("http")))
        f.favicon = favicon;
    return CatalogStation(std::move(f));
}

}  // namespace orvanta
