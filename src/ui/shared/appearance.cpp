/*
 * Works out the theme and the language from the settings and the desktop, and announces a change
 * only when the outcome differs. Each source's signal leads to a method that computes the result
 * afresh, and the constructor runs both once for the starting values.
 */
#include "ui/shared/appearance.h"

#include "l10n/translations.h"
#include "platform/system_color_scheme.h"
#include "settings/app_settings.h"
#include "settings/locale.h"

namespace orvanta {

Appearance::Appearance(AppSettings& settings, SystemColorScheme& desktop,
                       LanguageList systemLanguages, QObject* parent)
    : QObject(parent),
      _settings(settings),
      _desktop(desktop),
      _systemLanguages(std::move(systemLanguages)) {
    connect(&_settings, &AppSettings::themeChanged, this, &Appearance::_followTheme);
    connect(&_desktop, &SystemColorScheme::darkChanged, this, &Appearance::_followTheme);
    connect(&_settings, &AppSettings::languageChanged, this, &Appearance::_followLanguage);
    _followTheme();
    _followLanguage();
}

void Appearance::_followTheme() {
    using Theme = AppSettings::AppTheme;
    const Theme theme = _settings.theme();
    // The desktop's preference counts only under `system`: with a fixed theme, a desktop change
    // ends at the comparison below.
    const bool dark = theme == Theme::dark || (theme == Theme::system && _desktop.dark());
    if (dark == _dark)
        return;
    _dark = dark;
    emit darkChanged();
}

void Appearance::_followLanguage() {
    using Language = AppSettings::AppLanguage;
    QStringList preferred;
    switch (_settings.language()) {
        case Language::system:
            preferred = _systemLanguages();
            break;
        case Language::bs:
            preferred = {QStringLiteral("bs")};
            break;
        case Language::en:
            preferred = {QStringLiteral("en")};
            break;
    }
    const QString language = pickLocale(preferred);
    // `_language` starts empty, so the first language picked is installed even if it is the
    // default.
    if (language == _language)
        return;
    // The language is installed and stored before the signal, since listeners fetch their texts
    // and read `language` while it is being emitted.
    useLanguage(language);
    _language = language;
    emit languageChanged();
}

}  // namespace orvanta
