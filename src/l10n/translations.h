#pragma once

#include <QString>

namespace orvanta {

// Makes `language` ("bs" or "en", as pickLocale chooses) the language of the program's texts and
// the default locale, which writes the numbers in them. Qt's own texts follow where Qt ships
// them. The sources are written in English, so "en" only takes the Bosnian catalogues away.
// Throws std::invalid_argument for any other language. Needs a QCoreApplication.
void useLanguage(const QString& language);

}  // namespace orvanta
