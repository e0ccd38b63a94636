#include "l10n/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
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

// Qt's own texts of its standard controls, installed beside ours while they are Bosnian.
QPointer<QTranslator>& qtBosnian() {
    static QPointer<QTranslator> translator;
    return translator;
}

// Qt ships no Bosnian catalogue; Croatian, of the same standard language and script, is the
// nearest it has. Nothing is installed where neither is present.
void installQtBosnian() {
    auto translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load("qt_bs", folder) && !translator->load("qt_hr", folder)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    qtBosnian() = translator;
}

}  // namespace

void useLanguage(const QString& language) {
    if (language != "bs" && language != "en")
        throw std::invalid_argument("unsupported language: " + language.toStdString());
    // Numbers in texts ("%L1", "%Ln", QLocale()) follow the language: 12,5 in Bosnian.
    QLocale::setDefault(QLocale(language));
    QPointer<QTranslator>& installed = bosnian();
    if (language == "en") {
        delete installed;  // removes itself from the application
        delete qtBosnian();
        return;
    }
    if (installed)
        return;
    auto translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(":/i18n/orvanta_bs.qm"))
        throw std::logic_error("the Bosnian catalogue is not built into the program");
    QCoreApplication::installTranslator(translator);
    installed = translator;
    installQtBosnian();
}

}  // namespace orvanta
