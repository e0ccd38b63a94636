/*
 * Exercises loading, changing and saving of the user settings held in settings.json. A test
 * typically puts bytes on disk through the fixture's open(content), changes values with setters or
 * Qt properties, runs the saved() task, and then reads the file or opens a second AppSettings to
 * see what was stored. saved() yields whether saving worked, so it has to be run before the file
 * is looked at. Expected states are built as defaults() plus a JSON merge patch, which makes
 * defaults() the one place that must follow a changed default or a new setting.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "settings/app_settings.h"
#include "support/diagnostic_capture.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/run_task.h"
#include "support/settings_files.h"

using namespace orvanta;
using namespace orvanta::testing;
using Json = nlohmann::ordered_json;

namespace {

// The parsed type keeps members in insertion order, and merge_patch appends a member that is new.
// That suits the optional ones missing here, "station" and "recordingsFolder", which come last in
// their objects.
Json defaults() {
    return Json::parse(R"({"reserveTarget": 30.0, "refill": true, "showReserve": true,
        "language": "system", "theme": "system", "sleepTimer": true,
        "alarm": {"on": false, "hour": 7, "minute": 0, "days": [1, 2, 3, 4, 5]},
        "volume": 1.0, "trayIcon": false, "notifyTitles": false, "timeShiftMinutes": 10,
        "songOverlapSeconds": 1})");
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and an
// empty log.
class AppSettingsTest : public ::testing::Test {
protected:
    QString path() const { return QDir(_dir.path()).filePath("settings.json"); }
    // Without content the file on disk is left as it is, which is how tests reopen what was just
    // saved. An empty QByteArray still counts as content and produces an empty file.
    std::unique_ptr<AppSettings> open(std::optional<QByteArray> content = std::nullopt) {
        if (content)
            writeBytes(path(), *content);
        return runTask(AppSettings::open(_dir.path()));
    }

    QTemporaryDir _dir;
    DiagnosticCapture _log;
};

// Opening alone must not create the file: saved() reports success although nothing was written,
// and a missing file is not worth a log line.
TEST_F(AppSettingsTest, NoFileGivesTheDefaultsAndCreatesNothing) {
    const auto settings = open();
    EXPECT_EQ(settings->reserveTarget(), 30.0);
    EXPECT_TRUE(settings->refill());
    EXPECT_TRUE(settings->showReserve());
    EXPECT_EQ(settings->language(), AppLanguage::system);
    EXPECT_EQ(settings->theme(), AppTheme::system);
    EXPECT_TRUE(settings->sleepTimer());
    EXPECT_FALSE(settings->alarmOn());
    EXPECT_EQ(settings->alarmHour(), 7);
    EXPECT_EQ(settings->alarmMinute(), 0);
    EXPECT_EQ(settings->alarmDays(), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(settings->alarmStation(), std::nullopt);
    EXPECT_EQ(settings->toJson(), defaults());
    EXPECT_TRUE(runTask(settings->saved()));
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_TRUE(_log.lines().isEmpty());
}

// Each file content and what it changes from the defaults (a merge patch onto defaults()).
TEST_F(AppSettingsTest, LoadingTakesEachUsableValueAndIgnoresTheRest) {
    struct Case {
        const char* content;
        const char* patch;
    };
    // Some rules the cases pin down: reserveTarget takes 60 as well as 60.0 but not 15, while
    // timeShiftMinutes refuses 5.0. The huge minute is the largest unsigned 64-bit number and must
    // not wrap into range. In the mixed days list 0 and 8 are out of range, "2" is a string and
    // the second 3 collapses, leaving [3, 7]. An empty days list is a valid choice and stays
    // empty. The last three documents are valid JSON without being objects, so they give plain
    // defaults and no log line.
    const Case cases[] = {
        {R"({"reserveTarget": 60})", R"({"reserveTarget": 60.0})"},
        {R"({"reserveTarget": 0.0})", R"({"reserveTarget": 0.0})"},
        {R"({"reserveTarget": 15})", "{}"},
        {R"({"reserveTarget": "30"})", "{}"},
        {R"({"reserveTarget": -10})", "{}"},
        {R"({"language": "de", "theme": "DARK"})", "{}"},
        {R"({"language": 1, "theme": null})", "{}"},
        {R"({"language": "bs", "theme": "light"})", R"({"language": "bs", "theme": "light"})"},
        {R"({"refill": 0, "showReserve": "false", "sleepTimer": false})",
         R"({"sleepTimer": false})"},
        {R"({"alarm": [], "refill": false})", R"({"refill": false})"},
        {R"({"volume": 0.6})", R"({"volume": 0.6})"},
        {R"({"volume": 0})", R"({"volume": 0.0})"},
        {R"({"volume": 1.01})", "{}"},
        {R"({"volume": -0.1})", "{}"},
        {R"({"volume": "0.5"})", "{}"},
        {R"({"theme": "dark", "alarm": 5})", R"({"theme": "dark"})"},
        {R"({"alarm": {"hour": 24, "minute": 59}})", R"({"alarm": {"minute": 59}})"},
        {R"({"alarm": {"hour": 7.0, "minute": -1}})", "{}"},
        {R"({"alarm": {"hour": 0, "minute": 18446744073709551615}})", R"({"alarm": {"hour": 0}})"},
        {R"({"alarm": {"on": true, "hour": 23, "station": "Naxi"}})",
         R"({"alarm": {"on": true, "hour": 23, "station": "Naxi"}})"},
        {R"({"alarm": {"on": 1, "station": 3}})", "{}"},
        {R"({"alarm": {"days": [0, 3, 8, "2", 3, 7, 7.0]}})", R"({"alarm": {"days": [3, 7]}})"},
        {R"({"alarm": {"days": []}})", R"({"alarm": {"days": []}})"},
        {R"({"alarm": {"days": "1-5"}})", "{}"},
        {R"({"timeShiftMinutes": 30})", R"({"timeShiftMinutes": 30})"},
        {R"({"timeShiftMinutes": 0})", R"({"timeShiftMinutes": 0})"},
        {R"({"timeShiftMinutes": 31})", "{}"},
        {R"({"timeShiftMinutes": 5.0})", "{}"},
        {R"({"timeShiftMinutes": "5"})", "{}"},
        {R"({"songOverlapSeconds": 5})", R"({"songOverlapSeconds": 5})"},
        {R"({"songOverlapSeconds": 6})", "{}"},
        {R"({"songOverlapSeconds": -1})", "{}"},
        {R"({"recordingsFolder": "/music/saved"})", R"({"recordingsFolder": "/music/saved"})"},
        {R"({"recordingsFolder": ""})", "{}"},
        {R"({"recordingsFolder": 3})", "{}"},
        {R"({"unknown": 1, "reserveTarget": 10.0, "reserveTarget2": 60})",
         R"({"reserveTarget": 10.0})"},
        {"[1, 2]", "{}"},
        {"42", "{}"},
        {R"("text")", "{}"},
    };
    // Every case overwrites the same settings.json, so nothing carries over from the case before.
    for (const auto& [content, patch] : cases) {
        SCOPED_TRACE(content);
        Json expected = defaults();
        // A merge patch goes into nested objects but replaces arrays whole: {"alarm": {"minute":
        // 59}} leaves the other alarm members alone, while a "days" array takes the place of the
        // default one.
        expected.merge_patch(Json::parse(patch));
        EXPECT_EQ(open(QByteArray(content))->toJson(), expected);
    }
    EXPECT_TRUE(_log.lines().isEmpty());
}

// Unreadable means that the bytes do not parse as JSON: plain text, an empty file, a cut-off
// object, a byte that is invalid in UTF-8, and NUL bytes.
TEST_F(AppSettingsTest, AnUnreadableFileIsReportedKeptAndLeavesTheDefaults) {
    // The explicit length 3 is needed because a QByteArray built from a bare char pointer ends at
    // the first NUL and would be empty here.
    const QByteArray unreadable[] = {"not json", "", "{\"theme\": \"dark\"",
                                     "{\"theme\": \"\xff\"}", QByteArray("\0\0\0", 3)};
    for (const auto& content : unreadable) {
        SCOPED_TRACE(content.toStdString());
        // Cleared in every round so that the counts of 1 below apply to this content alone.
        _log.clear();
        EXPECT_EQ(open(content)->toJson(), defaults());
        EXPECT_EQ(_log.startingWith("[settings] settings.json not readable: ").size(), 1);
        EXPECT_EQ(_log.lines().size(), 1);
        EXPECT_EQ(readBytes(path()), content);
        EXPECT_FALSE(QFileInfo::exists(path() + ".broken")) << "reading alone makes no copy";
    }
}

// The copy is tied to the first rewrite, not to loading. Two setters run in each round, yet only
// one copy per unreadable file may appear.
TEST_F(AppSettingsTest, AnUnreadableFileIsCopiedAsideOnceBeforeAChangeRewritesIt) {
    const QByteArray unreadable[] = {R"({"theme": "dark", "alarm": {"on": true, "hour": 6)",
                                     QByteArray("{\0}", 3)};
    for (const auto& content : unreadable) {
        SCOPED_TRACE(content.toStdString());
        writeBytes(path(), content);
        // Opened without content, because the damaged bytes were already written above.
        const auto settings = open();
        settings->setRefill(false);
        settings->setTheme(AppTheme::light);
        EXPECT_TRUE(runTask(settings->saved()));
        EXPECT_EQ(open()->theme(), AppTheme::light);
    }
    EXPECT_EQ(readBytes(path() + ".broken"), unreadable[0]);
    // The second round finds ".broken" taken and must pick the next free name instead of
    // overwriting the first copy.
    EXPECT_EQ(readBytes(path() + ".broken.1"), unreadable[1]);
    // The three files are settings.json and its two copies; a copy made for each setter would
    // raise the number.
    EXPECT_EQ(QDir(_dir.path()).entryList(QDir::Files).size(), 3);
}

// Compares bytes rather than parsed JSON, so member order, indentation and the spelling of numbers
// all count as part of the format.
TEST_F(AppSettingsTest, ASetterWritesTheFileExactlyInTheDocumentedLayout) {
    const auto settings = open();
    settings->setTheme(AppTheme::dark);
    EXPECT_TRUE(runTask(settings->saved()));
    EXPECT_EQ(readBytes(path()), darkThemeSettingsFile);
}

TEST_F(AppSettingsTest, WritesBackTheAlarmFieldsItRead) {
    const auto settings =
        open(R"({"alarm": {"on": true, "hour": 6, "minute": 30, "days": [], "station": "x"}})");
    // Any setter triggers a rewrite of the whole file. The output shows the alarm values carried
    // over, the empty days list kept as [], members absent from the input filled with defaults,
    // and 0.0 written with its decimal point.
    settings->setReserveTarget(0.0);
    EXPECT_TRUE(runTask(settings->saved()));
    EXPECT_EQ(readBytes(path()), R"({
  "reserveTarget": 0.0,
  "refill": true,
  "showReserve": true,
  "language": "system",
  "theme": "system",
  "sleepTimer": true,
  "alarm": {
    "on": true,
    "hour": 6,
    "minute": 30,
    "days": [],
    "station": "x"
  },
  "volume": 1.0,
  "trayIcon": false,
  "notifyTitles": false,
  "timeShiftMinutes": 10,
  "songOverlapSeconds": 1
})");
}

// Two kinds of signal are told apart: changed fires on every setter call, a property's own signal
// only when the value really differs.
TEST_F(AppSettingsTest, EverySetterNotifiesAndSavesButPropertySignalsOnlyOnAChange) {
    const auto settings = open();
    int changed = 0, themeChanged = 0, refillChanged = 0;
    QObject::connect(settings.get(), &AppSettings::changed, [&] { ++changed; });
    QObject::connect(settings.get(), &AppSettings::themeChanged, [&] { ++themeChanged; });
    QObject::connect(settings.get(), &AppSettings::refillChanged, [&] { ++refillChanged; });

    settings->setTheme(AppTheme::system);  // the same value
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(themeChanged, 0);
    EXPECT_TRUE(runTask(settings->saved()));
    // Setting the value it already had still saves, so the file now exists although everything
    // equals the defaults.
    EXPECT_TRUE(QFileInfo::exists(path()));

    settings->setRefill(false);
    settings->setLanguage(AppLanguage::en);
    settings->setShowReserve(false);
    settings->setSleepTimer(false);
    settings->setTrayIcon(true);
    settings->setReserveTarget(60.0);
    settings->setVolume(0.25);
    settings->setNotifyTitles(true);
    // Setters clamp where loading refuses: 45 becomes 30 here, while 31 read from a file is
    // dropped in favour of the default 10.
    settings->setTimeShiftMinutes(45);
    EXPECT_EQ(settings->timeShiftMinutes(), 30) << "clamped to the bound";
    settings->setSongOverlapSeconds(9);
    EXPECT_EQ(settings->songOverlapSeconds(), 5) << "clamped to the bound";
    settings->setRecordingsFolder("/music/saved");
    // One call for the theme above plus the eleven setters since then.
    EXPECT_EQ(changed, 12);
    EXPECT_EQ(refillChanged, 1);
    EXPECT_TRUE(runTask(settings->saved()));

    Json expected = defaults();
    expected.merge_patch(Json::parse(R"({"refill": false, "language": "en",
        "showReserve": false, "sleepTimer": false, "trayIcon": true, "reserveTarget": 60.0,
        "volume": 0.25, "notifyTitles": true, "timeShiftMinutes": 30, "songOverlapSeconds": 5,
        "recordingsFolder": "/music/saved"})"));
    EXPECT_EQ(open()->toJson(), expected);
}

// applyForThisRun changes the values in memory and emits the property signals, but must not queue
// a save.
TEST_F(AppSettingsTest, ValuesForOneRunNotifyButAreNeverSaved) {
    const auto settings = open(R"({"volume": 0.8})");
    int volumeChanged = 0, reserveChanged = 0;
    QObject::connect(settings.get(), &AppSettings::volumeChanged, [&] { ++volumeChanged; });
    QObject::connect(settings.get(), &AppSettings::reserveTargetChanged, [&] { ++reserveChanged; });
    // 30.0 equals the default already in force, so only the volume counts as changed.
    settings->applyForThisRun({{"volume", 0.3}, {"reserveTarget", 30.0}});
    EXPECT_EQ(settings->volume(), 0.3);
    EXPECT_EQ(volumeChanged, 1);
    EXPECT_EQ(reserveChanged, 0) << "the reserve kept its value";
    EXPECT_TRUE(runTask(settings->saved()));
    // Any rewrite would show up here, since the store's own layout spreads the members over
    // indented lines and writes them all.
    EXPECT_EQ(readBytes(path()), R"({"volume": 0.8})");
}

// Goes through the Qt property system by name, so the property names, their conversions from
// QVariant and their notify signals are checked along with the setters.
TEST_F(AppSettingsTest, AlarmPropertiesWriteAndSaveAndSignalOnlyOnAChange) {
    const auto settings = open();
    int changed = 0;
    QObject::connect(settings.get(), &AppSettings::changed, [&] { ++changed; });
    std::map<QString, int> signalled;
    const std::pair<const char*, void (AppSettings::*)()> notifications[] = {
        {"alarmOn", &AppSettings::alarmOnChanged},
        {"alarmHour", &AppSettings::alarmHourChanged},
        {"alarmMinute", &AppSettings::alarmMinuteChanged},
        {"alarmDays", &AppSettings::alarmDaysChanged},
        {"alarmStation", &AppSettings::alarmStationChanged},
    };
    // Each lambda owns a QString copy of its name, since the loop's binding is gone by the time a
    // signal fires.
    for (const auto& [name, signal] : notifications)
        QObject::connect(settings.get(), signal,
                         [&signalled, name = QString(name)] { ++signalled[name]; });

    // As a screen's binding writes them: each twice, the second time with the same value.
    struct Write {
        const char* name;
        QVariant value;
        // What the property gives back, which differs from the written value only for the days:
        // {7, 1, 7} reads as {1, 7}, sorted and without the duplicate.
        QVariant reads;
    };
    // Wrapped as QList<int> because QVariant equality depends on the stored type, so the property
    // has to return that type too.
    const QVariant days = QVariant::fromValue(QList<int>{1, 7});
    const Write writes[] = {
        {"alarmOn", true, true},
        {"alarmHour", 6, 6},
        {"alarmMinute", 45, 45},
        {"alarmDays", QVariant::fromValue(QList<int>{7, 1, 7}), days},
        {"alarmStation", "bh-radio-1", "bh-radio-1"},
    };
    for (const auto& [name, value, reads] : writes) {
        SCOPED_TRACE(name);
        const int before = changed;
        // setProperty returns false for a name that is not a declared property, so a renamed or
        // read-only property is noticed here.
        EXPECT_TRUE(settings->setProperty(name, value));
        EXPECT_TRUE(settings->setProperty(name, value));
        EXPECT_EQ(changed, before + 2);
        // The first write must differ from the default for this to hold; a new row using the
        // default value would signal 0 times.
        EXPECT_EQ(signalled[name], 1);
        EXPECT_EQ(settings->property(name), reads);
    }
    EXPECT_TRUE(runTask(settings->saved()));
    EXPECT_EQ(open()->toJson()["alarm"], Json::parse(R"({"on": true, "hour": 6, "minute": 45,
        "days": [1, 7], "station": "bh-radio-1"})"));

    settings->setProperty("alarmStation", "");  // none: the file leaves the member out
    // The first signal came from setting the station, the second from clearing it.
    EXPECT_EQ(signalled["alarmStation"], 2);
    EXPECT_FALSE(settings->alarmStation());
    EXPECT_TRUE(runTask(settings->saved()));
    EXPECT_FALSE(open()->toJson()["alarm"].contains("station"));
}

TEST_F(AppSettingsTest, AFailedSaveIsReportedAndTheValueStays) {
    writeBytes(path(), R"({"theme": "light"})");
    const auto settings = open();
    {
        // Saving fails while this object lives. The inner block ends it before the later checks,
        // so the save after setRefill can succeed.
        FullDisk full;
        settings->setTheme(AppTheme::dark);
        EXPECT_FALSE(runTask(settings->saved()));
    }
    EXPECT_EQ(_log.startingWith("[settings] save failed: ").size(), 1);
    EXPECT_EQ(settings->theme(), AppTheme::dark);
    EXPECT_EQ(open()->theme(), AppTheme::light) << "the next start loads the old file";

    // Nothing retries the failed save by itself in this test. The next setter writes the full
    // state, which is why the dark theme from the failed attempt arrives together with the refill
    // value.
    settings->setRefill(false);
    EXPECT_TRUE(runTask(settings->saved()));
    const auto reopened = open();
    EXPECT_EQ(reopened->theme(), AppTheme::dark);
    EXPECT_FALSE(reopened->refill());
}

// The names are the strings stored in the file. Matching is exact, so "Dark" with a capital is
// unknown, and unknown names give nullopt rather than a default.
TEST(AppSettingsNames, MembersMapToTheirFileNamesBothWays) {
    EXPECT_STREQ(AppSettings::name(AppLanguage::bs), "bs");
    EXPECT_STREQ(AppSettings::name(AppTheme::light), "light");
    EXPECT_EQ(AppSettings::languageNamed("en"), AppLanguage::en);
    EXPECT_EQ(AppSettings::themeNamed("system"), AppTheme::system);
    EXPECT_EQ(AppSettings::themeNamed("Dark"), std::nullopt);
    EXPECT_EQ(AppSettings::languageNamed(""), std::nullopt);
}

}  // namespace
