/*
 * Checks two locale helpers from tables: one cuts a locale tag down to a lower-case language code,
 * the other walks a list of preferred tags and settles on "bs" or "en".
 */
#include <gtest/gtest.h>

#include "settings/locale.h"

using namespace orvanta;

TEST(CanonicalLanguageCode, TakesTheLanguageAndReplacesDeprecatedCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"hr-HR", "hr"}, {"sr-Cyrl-RS", "sr"},  {"sh", "sh"},
        {"BS_ba", "bs"}, {"en_US.UTF-8", "en"}, {"de@euro", "de"},
        {"iw", "he"},    {"in-ID", "id"},       {"ji", "yi"},
        {"jw", "jv"},    {"mo-MD", "ro"},       {"", ""},
        {"C", "c"},      {"cnr-ME", "cnr"},
    };
    for (const auto& [tag, code] : cases)
        EXPECT_EQ(canonicalLanguageCode(tag), code) << tag;
}

TEST(PickLocale, TheFirstEnglishOrNeighbouringLanguageDecides) {
    // Tags such as de or C decide nothing and are passed over: {"de-DE", "hr-HR"} reaches hr and
    // gives "bs". A list that runs out undecided gives "en".
    const std::pair<QStringList, const char*> cases[] = {
        {{"de-DE", "hr-HR"}, "bs"},
        {{"en-US", "bs-BA"}, "en"},
        {{"de-DE", "fr-FR"}, "en"},
        {{"sr-Cyrl-RS"}, "bs"},
        {{"de", "sh"}, "bs"},
        {{"cnr"}, "bs"},
        {{"fr", "sr_RS.UTF-8", "en"}, "bs"},
        {{}, "en"},
        {{"bs"}, "bs"},
        {{"en"}, "en"},
        {{"", "C", "hr"}, "bs"},
    };
    for (const auto& [preferred, expected] : cases)
        EXPECT_EQ(pickLocale(preferred), expected) << preferred.join(",").toStdString();
}
