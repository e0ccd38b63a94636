#include "l10n/translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <stdexcept>

namespace orvanta {

namespace {

// The installed Bosnian catalogue, owned by the application; none while the texts are English.
QPointer<QTranslator>& bosnian() {
    static QPointer<QTranslator> translator;
    return translator;
}

}  // namespace

void useLanguage(const QString& language) {
    if (language != "bs" && language != "en")
        throw std::invalid_argument("unsupported language: " + language.toStdString());
    QPointer<QTranslator>& installed = bosnian();
    if (language == "en") {
        delete installed;  // removes itself from the application
        return;
    }
    if (installed)
        return;
    auto translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(":/i18n/orvanta_bs.qm"))
        throw std::logic_error("the Bosnian catalogue is not built into the program");
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

}  // namespace orvanta
