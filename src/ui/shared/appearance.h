#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <functional>

#include "ui/shared/brand.h"

namespace orvanta {

class AppSettings;
class SystemColorScheme;

// The window's theme and language as the settings and the desktop decide them. The theme follows
// the settings' `theme` (and the desktop's preference for `system`); the language follows
// pickLocale over the settings' `language` or the system's languages, and is installed at once:
// `languageChanged` tells the screens to fetch their texts again.
class Appearance : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Appearance)
    QML_UNCREATABLE("the appearance is the App's")
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(orvanta::BrandScheme colors READ colors NOTIFY darkChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    using LanguageList = std::function<QStringList()>;

    Appearance(AppSettings& settings, SystemColorScheme& desktop, LanguageList systemLanguages,
               QObject* parent = nullptr);

    bool dark() const { return _dark; }
    BrandScheme colors() const { return _dark ? Brand::dark() : Brand::light(); }
    // "bs" or "en".
    const QString& language() const { return _language; }

signals:
    void darkChanged();
    void languageChanged();

private:
    void _followTheme();
    void _followLanguage();

    AppSettings& _settings;
    SystemColorScheme& _desktop;
    LanguageList _systemLanguages;
    bool _dark = false;
    QString _language;
};

}  // namespace orvanta
