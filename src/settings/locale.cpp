#include "settings/locale.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace orvanta {

namespace {

// The deprecated two-letter language subtags of the IANA registry and their preferred values.
constexpr std::array<std::pair<const char*, const char*>, 5> deprecatedLanguages = {{
    {"in", "id"},
    {"iw", "he"},
    {"ji", "yi"},
    {"jw", "jv"},
    {"mo", "ro"},
}};

constexpr std::array<const char*, 5> bosnianNeighbours = {"bs", "hr", "sr", "sh", "cnr"};

}  // namespace

QString canonicalLanguageCode(const QString& tag) {
    // BCP 47 separates subtags with '-'; POSIX locales use '_' and may add ".charset@modifier".
    static const QRegularExpression separators("[-_.@]");
    const QString language = tag.section(separators, 0, 0).trimmed().toLower();
    for (const auto& [deprecated, preferred] : deprecatedLanguages)
        if (language == QLatin1String(deprecated))
            return QString::fromLatin1(preferred);
    return language;
}

QString pickLocale(const QStringList& preferred) {
    for (const auto& tag : preferred) {
        const QString code = canonicalLanguageCode(tag);
        for (const char* neighbour : bosnianNeighbours)
            if (code == QLatin1String(neighbour))
                return "bs";
        if (code == "en")
            break;
    }
    return "en";
}

}  // namespace orvanta
