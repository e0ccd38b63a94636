#pragma once

#include <QString>

namespace orvanta {

// Makes `language` ("bs" or "en", as pickLocale chooses) the language of the program's texts.
// The sources are written in English, so "en" only takes the Bosnian catalogue away. Throws
// std::invalid_argument for any other language. Needs a QCoreApplication.
void useLanguage(const QString& language);

}  // namespace orvanta
