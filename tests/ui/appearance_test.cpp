#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/system_color_scheme.h"
#include "settings/app_settings.h"
#include "ui/language.h"
#include "ui/shared/appearance.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

using Language = AppSettings::AppLanguage;
using Theme = AppSettings::AppTheme;

// Over real settings in a temporary folder, on a desktop without a portal (it prefers light).
class AppearanceTest : public BothLanguagesTest {
protected:
    Appearance& make(QStringList systemLanguages) {
        _system = std::move(systemLanguages);
        _appearance = std::make_unique<Appearance>(_settings, _desktop, [this] { return _system; });
        return *_appearance;
    }

    QTemporaryDir _dir;
    AppSettings _settings{_dir.filePath("settings.json")};
    SystemColorScheme _desktop{QDBusConnection(QStringLiteral("no bus"))};
    QStringList _system;
    std::unique_ptr<Appearance> _appearance;
};

TEST_F(AppearanceTest, TheThemeFollowsTheSettingAndSystemMeansTheDesktopsChoice) {
    Appearance& appearance = make({"en"});
    QSignalSpy darkChanges(&appearance, &Appearance::darkChanged);
    EXPECT_FALSE(appearance.dark());  // system, and the desktop says nothing: light
    _settings.setTheme(Theme::dark);
    EXPECT_TRUE(appearance.dark());
    EXPECT_EQ(appearance.colors().surface, Brand::dark().surface);
    _settings.setTheme(Theme::light);
    EXPECT_FALSE(appearance.dark());
    EXPECT_EQ(appearance.colors().surface, Brand::light().surface);
    _settings.setTheme(Theme::system);
    EXPECT_EQ(darkChanges.size(), 2);  // light to system is no change
}

TEST_F(AppearanceTest, TheLanguageIsPickedFromTheSettingOrTheSystemAndInstalledAtOnce) {
    // Ours, and Qt's own for its standard buttons (Croatian stands in: Qt ships no Bosnian).
    const auto bosnianText = [] {
        return QCoreApplication::translate("Player", "Not playing") == "Ne svira" &&
               QCoreApplication::translate("QPlatformTheme", "OK") == "U redu";
    };
    Appearance& appearance = make({"de-DE", "hr-HR"});
    QSignalSpy languageChanges(&appearance, &Appearance::languageChanged);
    EXPECT_EQ(appearance.language(), "bs");  // system: German, then Croatian
    EXPECT_TRUE(bosnianText());

    _settings.setLanguage(Language::en);
    EXPECT_EQ(appearance.language(), "en");
    EXPECT_FALSE(bosnianText());
    _settings.setLanguage(Language::bs);
    EXPECT_EQ(appearance.language(), "bs");
    EXPECT_TRUE(bosnianText());
    _settings.setLanguage(Language::system);  // still Bosnian: nothing to redraw
    EXPECT_EQ(languageChanges.size(), 2);
}

TEST_F(AppearanceTest, AnEnglishSystemStaysEnglishWithoutASwap) {
    Appearance& appearance = make({"en-US", "bs-BA"});
    EXPECT_EQ(appearance.language(), "en");
    EXPECT_EQ(QCoreApplication::translate("Player", "Not playing"), "Not playing");
}

}  // namespace
