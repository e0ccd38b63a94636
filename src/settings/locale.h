#pragma once

#include <QString>
#include <QStringList>

namespace orvanta {

// The language part of a locale tag ("sr-Cyrl-RS" → "sr", "en_US.UTF-8" → "en"), in lower case,
// with deprecated subtags replaced by their preferred values ("iw" → "he").
QString canonicalLanguageCode(const QString& tag);

// The interface language for the preferred locales, in the user's order: "bs" when Bosnian or a
// neighbouring language (Croatian, Serbian, Serbo-Croatian, Montenegrin) comes before English,
// otherwise "en", also for an empty list.
QString pickLocale(const QStringList& preferred);

}  // namespace orvanta
