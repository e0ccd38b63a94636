/*
 * Prints the settings, after changing one of them if asked. A table maps each key to a function
 * that parses the text and calls the matching setter of AppSettings; the parsers throw UsageError
 * on a bad value, so the setter is not reached. The command takes the data folder's lock, opens
 * the settings, applies the change, prints the result and then waits to learn whether it was
 * saved.
 */
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

#include "cli/commands.h"
#include "settings/app_settings.h"

namespace orvanta::cli {

namespace {

// Accepts exactly these two lowercase words; "1", "yes" or "True" are errors.
bool parseBool(const QString& text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw UsageError(QString("expected true or false: %1").arg(text).toStdString());
}

double parseReserveTarget(const QString& text) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    const auto& allowed = AppSettings::reserveTargets;
    if (!ok || std::find(allowed.begin(), allowed.end(), seconds) == allowed.end())
        throw UsageError(
            QString("reserveTarget must be one of 0, 10, 20, 30, 60: %1").arg(text).toStdString());
    return seconds;
}

// Parses a number from low to high, both included. The pattern admits one or two digits, so a high
// above 99 could not be reached; the key serves just the error message.
int parseIntIn(const QString& key, const QString& text, int low, int high) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    const int value = text.toInt();
    // The pattern is needed beside the range: toInt() gives 0 for "abc", which would pass where
    // low is 0. It also turns away signs and longer forms such as "+5" or "007".
    if (!digits.match(text).hasMatch() || value < low || value > high)
        throw UsageError(QString("%1 must be a whole number from %2 to %3: %4")
                             .arg(key)
                             .arg(low)
                             .arg(high)
                             .arg(text)
                             .toStdString());
    return value;
}

// "1,2,3": day numbers from 1 (Monday) to 7 (Sunday); empty for none.
std::set<int> parseDays(const QString& text) {
    std::set<int> days;
    if (text.isEmpty())
        return days;
    // The set sorts the days and drops repeats, so "3,1,3" gives 1 and 3. An empty part, as in
    // "1,,2" or "1,", fails in parseIntIn().
    for (const QString& day : text.split(','))
        days.insert(parseIntIn("alarmDays", day, 1, 7));
    return days;
}

// Looks a word up with the given function of AppSettings, which yields none for an unknown name.
// The choices are used just in the message, so they must be kept in step with that function by
// hand.
template <typename Enum>
Enum parseMember(std::optional<Enum> (*named)(const std::string&), const char* choices,
                 const QString& text) {
    if (const auto member = named(text.toStdString()))
        return *member;
    throw UsageError(QString("expected one of %1: %2").arg(choices, text).toStdString());
}

// The settings that have setters, each parsing its value before anything changes.
using Setter = std::function<void(AppSettings&, const QString&)>;
// The keys are what the user types after "set", matched exactly. A new setting needs a row here
// before the command can change it.
const std::map<QString, Setter>& setters() {
    static const std::map<QString, Setter> table = {
        {"reserveTarget",
         [](AppSettings& s, const QString& v) { s.setReserveTarget(parseReserveTarget(v)); }},
        {"refill", [](AppSettings& s, const QString& v) { s.setRefill(parseBool(v)); }},
        {"showReserve", [](AppSettings& s, const QString& v) { s.setShowReserve(parseBool(v)); }},
        {"language",
         [](AppSettings& s, const QString& v) {
             s.setLanguage(parseMember(&AppSettings::languageNamed, "system, bs, en", v));
         }},
        {"theme",
         [](AppSettings& s, const QString& v) {
             s.setTheme(parseMember(&AppSettings::themeNamed, "system, light, dark", v));
         }},
        {"sleepTimer", [](AppSettings& s, const QString& v) { s.setSleepTimer(parseBool(v)); }},
        {"trayIcon", [](AppSettings& s, const QString& v) { s.setTrayIcon(parseBool(v)); }},
        {"notifyTitles", [](AppSettings& s, const QString& v) { s.setNotifyTitles(parseBool(v)); }},
        {"volume", [](AppSettings& s, const QString& v) { s.setVolume(parseVolume(v, "volume")); }},
        {"timeShiftMinutes",
         [](AppSettings& s, const QString& v) {
             // The upper limit comes from AppSettings, so the command follows a change made there,
             // within the two digits parseIntIn() reads.
             s.setTimeShiftMinutes(
                 parseIntIn("timeShiftMinutes", v, 0, AppSettings::maxTimeShiftMinutes));
         }},
        {"songOverlapSeconds",
         [](AppSettings& s, const QString& v) {
             s.setSongOverlapSeconds(
                 parseIntIn("songOverlapSeconds", v, 0, AppSettings::maxSongOverlapSeconds));
         }},
        {"recordingsFolder", [](AppSettings& s, const QString& v) { s.setRecordingsFolder(v); }},
        {"alarmOn", [](AppSettings& s, const QString& v) { s.setAlarmOn(parseBool(v)); }},
        {"alarmHour", [](AppSettings& s,
                         const QString& v) { s.setAlarmHour(parseIntIn("alarmHour", v, 0, 23)); }},
        {"alarmMinute",
         [](AppSettings& s, const QString& v) {
             s.setAlarmMinute(parseIntIn("alarmMinute", v, 0, 59));
         }},
        {"alarmDays", [](AppSettings& s, const QString& v) { s.setAlarmDays(parseDays(v)); }},
        {"alarmStation", [](AppSettings& s, const QString& v) { s.setAlarmStationOrEmpty(v); }},
    };
    return table;
}

}  // namespace

QCoro::Task<int> settingsCommand(Invocation invocation) {
    QStringList& args = invocation.args;
    // The shape of the command line is checked before the lock is taken, so a usage mistake does
    // not wait for or touch the data folder.
    if (!args.isEmpty() && (args.size() != 3 || args[0] != "set"))
        throw UsageError("usage: settings [set KEY VALUE]");
    // Held in a local until the coroutine ends, so it covers the change as well as the wait for
    // the save.
    const auto lock = co_await lockDataFolder(invocation.dataDir);
    const auto settings = co_await AppSettings::open(invocation.dataDir);
    if (!args.isEmpty()) {
        const auto setter = setters().find(args[1]);
        // An unknown key throws before any setter runs, so the settings stay as they were.
        if (setter == setters().end())
            throw UsageError(QString("unknown setting: %1").arg(args[1]).toStdString());
        // The value is parsed inside this call; "alarmHour 24" throws here, and nothing is printed
        // to stdout.
        setter->second(*settings, args[2]);
    }
    printJson(settings->toJson());
    // The settings are already printed by now, so a script must look at the exit code to know
    // whether they reached the file.
    if (!co_await settings->saved()) {
        std::fputs("orvanta-cli: settings.json could not be saved\n", stderr);
        co_return 1;
    }
    co_return 0;
}

}  // namespace orvanta::cli
