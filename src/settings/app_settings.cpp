/*
 * Holds the user's settings in memory and mirrors them to a JSON file. open() builds the object
 * and awaits load(), which passes the parsed file to fromJson(); that method writes the fields
 * directly, so loading neither signals nor saves. The setters go through _set() instead, which
 * stores the value, emits the signals and hands the complete toJson() to the file. fromJson() and
 * toJson() must agree on keys and value types, or a setting falls back to its default at the next
 * start.
 */
#include "settings/app_settings.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/diagnostics.h"

namespace orvanta {

namespace {

using Json = nlohmann::ordered_json;

// Both tables must keep the order of their enum, since named() casts a position to the enum and
// name() uses the enum as a position: "bs" at index 1 is AppLanguage::bs.
constexpr std::array<const char*, 3> languageNames = {"system", "bs", "en"};
constexpr std::array<const char*, 3> themeNames = {"system", "light", "dark"};

template <typename Enum, std::size_t N>
std::optional<Enum> named(const std::array<const char*, N>& names, const std::string& name) {
    // The std::string operand makes this a comparison of text; two const char* would be compared
    // by address.
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return std::nullopt;
    return Enum(found - names.begin());
}

// The value of a JSON integer within [low, high]; none for floats (7.0), other types and
// values out of range.
std::optional<int> integerIn(const Json& value, int low, int high) {
    std::int64_t number;
    if (value.is_number_unsigned()) {
        const auto unsignedNumber = value.get<std::uint64_t>();
        // Checked before the cast, because a number above the signed range would wrap:
        // 18446744073709551615 would become -1. `high` must not be negative, or its own cast here
        // would give a huge limit.
        if (unsignedNumber > std::uint64_t(high))
            return std::nullopt;
        number = std::int64_t(unsignedNumber);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (number < low || number > high)
        return std::nullopt;
    return int(number);
}

// `test` must be the type check that fits T: it runs before get<T>(), which throws on a mismatch.
// A missing key or another type leaves the field as it was.
template <typename T>
void takeIf(const Json& object, const char* key, bool (Json::*test)() const noexcept, T& field) {
    const auto found = object.find(key);
    if (found != object.end() && ((*found).*test)())
        field = found->get<T>();
}

}  // namespace

QCoro::Task<std::unique_ptr<AppSettings>> AppSettings::open(const QString& dataDir) {
    auto settings = std::make_unique<AppSettings>(QDir(dataDir).filePath("settings.json"));
    co_await settings->load();
    co_return settings;
}

AppSettings::AppSettings(QString filePath, QObject* parent)
    : QObject(parent), _file(std::move(filePath), [](const QString& error) {
          // The setters return nothing, so a failed save shows up only here and in the result of
          // saved(); the value in memory stays changed.
          writeDiagnostic("[settings] save failed: " + error);
      }) {}

QCoro::Task<> AppSettings::load() {
    if (!_file.exists())
        co_return;
    try {
        fromJson(_file.read());
    } catch (const std::exception& error) {
        writeDiagnostic("[settings] settings.json not readable: " +
                        QString::fromUtf8(error.what()));
        // It may hold what this version cannot read; the next change must not erase it unseen.
        _file.backUpBeforeNextWrite();
    }
}

void AppSettings::fromJson(const Json& value) {
    if (!value.is_object())
        return;
    if (const auto target = value.find("reserveTarget");
        target != value.end() && target->is_number()) {
        const double seconds = target->get<double>();
        // Exact comparison is enough because the choices are whole numbers: 20 in the file reads
        // as 20.0 and matches, 25 is ignored.
        if (std::find(reserveTargets.begin(), reserveTargets.end(), seconds) !=
            reserveTargets.end())
            _reserveTarget = seconds;
    }
    takeIf(value, "refill", &Json::is_boolean, _refill);
    takeIf(value, "showReserve", &Json::is_boolean, _showReserve);
    takeIf(value, "sleepTimer", &Json::is_boolean, _sleepTimer);
    takeIf(value, "trayIcon", &Json::is_boolean, _trayIcon);
    takeIf(value, "notifyTitles", &Json::is_boolean, _notifyTitles);
    if (const auto volume = value.find("volume"); volume != value.end() && volume->is_number()) {
        const double level = volume->get<double>();
        // A level outside the range is ignored, not clamped: 1.5 keeps the current volume.
        if (level >= 0.0 && level <= 1.0)
            _volume = level;
    }
    // Out of range gives none, so value_or keeps the current value: 45 leaves the default of 10,
    // whereas the setter would clamp it to 30.
    if (const auto minutes = value.find("timeShiftMinutes"); minutes != value.end())
        _timeShiftMinutes = integerIn(*minutes, 0, maxTimeShiftMinutes).value_or(_timeShiftMinutes);
    if (const auto folder = value.find("recordingsFolder");
        folder != value.end() && folder->is_string() && !folder->get<std::string>().empty())
        _recordingsFolder = QString::fromStdString(folder->get<std::string>());
    if (const auto overlap = value.find("songOverlapSeconds"); overlap != value.end())
        _songOverlapSeconds =
            integerIn(*overlap, 0, maxSongOverlapSeconds).value_or(_songOverlapSeconds);
    if (const auto language = value.find("language");
        language != value.end() && language->is_string())
        _language = languageNamed(language->get<std::string>()).value_or(_language);
    if (const auto theme = value.find("theme"); theme != value.end() && theme->is_string())
        _theme = themeNamed(theme->get<std::string>()).value_or(_theme);

    const auto alarm = value.find("alarm");
    // This return skips the rest of the method, so fields outside the alarm have to be read above
    // it.
    if (alarm == value.end() || !alarm->is_object())
        return;
    takeIf(*alarm, "on", &Json::is_boolean, _alarmOn);
    if (const auto hour = alarm->find("hour"); hour != alarm->end())
        _alarmHour = integerIn(*hour, 0, 23).value_or(_alarmHour);
    if (const auto minute = alarm->find("minute"); minute != alarm->end())
        _alarmMinute = integerIn(*minute, 0, 59).value_or(_alarmMinute);
    if (const auto days = alarm->find("days"); days != alarm->end() && days->is_array()) {
        // The array replaces the whole set, and unusable entries are dropped one by one: [1, 8, 3,
        // 3] gives {1, 3}, and an empty array gives no days.
        std::set<int> chosen;
        for (const auto& day : *days)
            if (const auto number = integerIn(day, 1, 7))
                chosen.insert(*number);
        _alarmDays = std::move(chosen);
    }
    if (const auto station = alarm->find("station");
        station != alarm->end() && station->is_string())
        _alarmStation = QString::fromStdString(station->get<std::string>());
}

void AppSettings::applyForThisRun(const Json& value) {
    // fromJson() emits nothing, so the old values are kept to find out afterwards whether these
    // two changed.
    const double reserveTarget = _reserveTarget;
    const double volume = _volume;
    fromJson(value);
    if (_reserveTarget != reserveTarget)
        emit reserveTargetChanged();
    if (_volume != volume)
        emit volumeChanged();
}

Json AppSettings::toJson() const {
    Json alarm;
    alarm["on"] = _alarmOn;
    alarm["hour"] = _alarmHour;
    alarm["minute"] = _alarmMinute;
    // Created as an array even without days: otherwise the key would hold null, which fromJson()
    // skips, and the default Monday-to-Friday set {1, 2, 3, 4, 5} would return at the next start.
    alarm["days"] = Json::array();
    for (const int day : _alarmDays)
        alarm["days"].push_back(day);
    if (_alarmStation)
        alarm["station"] = _alarmStation->toStdString();

    Json object;
    object["reserveTarget"] = _reserveTarget;
    object["refill"] = _refill;
    object["showReserve"] = _showReserve;
    object["language"] = name(_language);
    object["theme"] = name(_theme);
    object["sleepTimer"] = _sleepTimer;
    object["alarm"] = std::move(alarm);
    // Settings added later come last, so that a file from before them keeps its order.
    object["volume"] = _volume;
    object["trayIcon"] = _trayIcon;
    object["notifyTitles"] = _notifyTitles;
    object["timeShiftMinutes"] = _timeShiftMinutes;
    object["songOverlapSeconds"] = _songOverlapSeconds;
    // Only a chosen folder is stored: the default follows the music folder.
    if (_recordingsFolder)
        object["recordingsFolder"] = _recordingsFolder->toStdString();
    return object;
}

template <typename T>
void AppSettings::_set(T& field, T value, void (AppSettings::*notify)()) {
    // Compared before the move overwrites the field. The signals follow the assignment, so
    // listeners already read the new value, and toJson() runs last, so it includes whatever a
    // listener changed meanwhile.
    const bool different = field != value;
    field = std::move(value);
    if (different)
        emit(this->*notify)();
    emit changed();
    _file.save(toJson());
}

// Callers pass one of reserveTargets; another value would be stored and saved, but the loader
// would ignore it at the next start.
void AppSettings::setReserveTarget(double value) {
    _set(_reserveTarget, value, &AppSettings::reserveTargetChanged);
}
void AppSettings::setRefill(bool value) {
    _set(_refill, value, &AppSettings::refillChanged);
}
void AppSettings::setShowReserve(bool value) {
    _set(_showReserve, value, &AppSettings::showReserveChanged);
}
void AppSettings::setLanguage(AppLanguage value) {
    _set(_language, value, &AppSettings::languageChanged);
}
void AppSettings::setTheme(AppTheme value) {
    _set(_theme, value, &AppSettings::themeChanged);
}
void AppSettings::setSleepTimer(bool value) {
    _set(_sleepTimer, value, &AppSettings::sleepTimerChanged);
}
void AppSettings::setTrayIcon(bool value) {
    _set(_trayIcon, value, &AppSettings::trayIconChanged);
}
void AppSettings::setNotifyTitles(bool value) {
    _set(_notifyTitles, value, &AppSettings::notifyTitlesChanged);
}
// Expects 0.0 to 1.0, the range the loader accepts.
void AppSettings::setVolume(double value) {
    _set(_volume, value, &AppSettings::volumeChanged);
}
void AppSettings::setTimeShiftMinutes(int value) {
    // Clamping comes before the comparison in _set(): 45 while 30 is stored counts as no change,
    // so only `changed` is emitted.
    _set(_timeShiftMinutes, std::clamp(value, 0, maxTimeShiftMinutes),
         &AppSettings::timeShiftMinutesChanged);
}
QString AppSettings::recordingsFolder() const {
    if (_recordingsFolder)
        return *_recordingsFolder;
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation) + "/Orvanta";
}
// The optionals are compared, not the resulting paths: choosing the default folder explicitly
// still counts as a change and pins that path in the file.
void AppSettings::setRecordingsFolder(const QString& value) {
    _set(_recordingsFolder, value.isEmpty() ? std::nullopt : std::optional(value),
         &AppSettings::recordingsFolderChanged);
}
void AppSettings::setSongOverlapSeconds(int value) {
    _set(_songOverlapSeconds, std::clamp(value, 0, maxSongOverlapSeconds),
         &AppSettings::songOverlapSecondsChanged);
}
void AppSettings::setAlarmOn(bool value) {
    _set(_alarmOn, value, &AppSettings::alarmOnChanged);
}
// Expects 0 to 23, and the minute below 0 to 59; the loader drops anything else.
void AppSettings::setAlarmHour(int value) {
    _set(_alarmHour, value, &AppSettings::alarmHourChanged);
}
void AppSettings::setAlarmMinute(int value) {
    _set(_alarmMinute, value, &AppSettings::alarmMinuteChanged);
}
void AppSettings::setAlarmDays(std::set<int> value) {
    _set(_alarmDays, std::move(value), &AppSettings::alarmDaysChanged);
}
// None removes the "station" key from the file, which reads back as none.
void AppSettings::setAlarmStation(std::optional<QString> value) {
    _set(_alarmStation, std::move(value), &AppSettings::alarmStationChanged);
}

const char* AppSettings::name(AppLanguage value) {
    // at() throws std::out_of_range for a value without a name instead of reading past the table.
    return languageNames.at(int(value));
}
const char* AppSettings::name(AppTheme value) {
    return themeNames.at(int(value));
}

// The match is exact, including case: "EN" gives none, and fromJson() then keeps the current
// language.
std::optional<AppLanguage> AppSettings::languageNamed(const std::string& name) {
    return named<AppLanguage>(languageNames, name);
}
std::optional<AppTheme> AppSettings::themeNamed(const std::string& name) {
    return named<AppTheme>(themeNames, name);
}

}  // namespace orvanta
