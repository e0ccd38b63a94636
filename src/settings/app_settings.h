#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/json_file.h"

namespace orvanta {

// The user's settings, loaded once from settings.json and written back whole after every
// change. Every setter emits `changed` and saves, also when the value stays the same; the
// property's own NOTIFY signal fires only when the value really changes. Setters do not check
// their values; the file's loader and the command line do.
class AppSettings : public QObject {
    Q_OBJECT
public:
    // Order matters: screens map the members by position, the file stores their names.
    enum class AppLanguage { system, bs, en };
    Q_ENUM(AppLanguage)
    enum class AppTheme { system, light, dark };
    Q_ENUM(AppTheme)

private:
    Q_PROPERTY(
        double reserveTarget READ reserveTarget WRITE setReserveTarget NOTIFY reserveTargetChanged)
    Q_PROPERTY(bool refill READ refill WRITE setRefill NOTIFY refillChanged)
    Q_PROPERTY(bool showReserve READ showReserve WRITE setShowReserve NOTIFY showReserveChanged)
    Q_PROPERTY(AppLanguage language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(AppTheme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool sleepTimer READ sleepTimer WRITE setSleepTimer NOTIFY sleepTimerChanged)
    Q_PROPERTY(bool trayIcon READ trayIcon WRITE setTrayIcon NOTIFY trayIconChanged)
    Q_PROPERTY(bool notifyTitles READ notifyTitles WRITE setNotifyTitles NOTIFY notifyTitlesChanged)
    // 0.0 (silent) to 1.0 (full), as the volume control shows it.
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(int timeShiftMinutes READ timeShiftMinutes WRITE setTimeShiftMinutes NOTIFY
                   timeShiftMinutesChanged)
    Q_PROPERTY(QString recordingsFolder READ recordingsFolder WRITE setRecordingsFolder NOTIFY
                   recordingsFolderChanged)
    Q_PROPERTY(int songOverlapSeconds READ songOverlapSeconds WRITE setSongOverlapSeconds NOTIFY
                   songOverlapSecondsChanged)
    Q_PROPERTY(QList<double> reserveChoices READ reserveChoices CONSTANT)
    Q_PROPERTY(bool alarmOn READ alarmOn WRITE setAlarmOn NOTIFY alarmOnChanged)
    Q_PROPERTY(int alarmHour READ alarmHour WRITE setAlarmHour NOTIFY alarmHourChanged)
    Q_PROPERTY(int alarmMinute READ alarmMinute WRITE setAlarmMinute NOTIFY alarmMinuteChanged)
    Q_PROPERTY(QList<int> alarmDays READ alarmDayList WRITE setAlarmDayList NOTIFY alarmDaysChanged)
    // Empty for none.
    Q_PROPERTY(QString alarmStation READ alarmStationOrEmpty WRITE setAlarmStationOrEmpty NOTIFY
                   alarmStationChanged)

public:
    // The reserve sizes offered, in this order; the loader takes no other value.
    static constexpr std::array<double, 5> reserveTargets = {0.0, 10.0, 20.0, 30.0, 60.0};
    // The history kept behind the player, in minutes.
    static constexpr int maxTimeShiftMinutes = 30;
    // Audio added before and after a saved song, in seconds.
    static constexpr int maxSongOverlapSeconds = 5;

    // Opens DIR/settings.json; a missing file leaves the defaults and creates nothing.
    static QCoro::Task<std::unique_ptr<AppSettings>> open(const QString& dataDir);

    explicit AppSettings(QString filePath, QObject* parent = nullptr);

    // Applies the file if it exists; an unreadable one is reported and leaves the defaults, and is
    // copied to the first free NAME.broken, NAME.broken.1, ... before a change rewrites it.
    QCoro::Task<> load();
    // Applies `value` field by field, keeping the current value wherever it is missing or
    // unusable. Notifies nobody: it runs before anyone listens.
    void fromJson(const nlohmann::ordered_json& value);
    // Applies `value` as fromJson does, for one run of the program: the reserve and the volume
    // notify their listeners, and nothing is saved.
    void applyForThisRun(const nlohmann::ordered_json& value);
    nlohmann::ordered_json toJson() const;

    QList<double> reserveChoices() const { return {reserveTargets.begin(), reserveTargets.end()}; }
    double reserveTarget() const { return _reserveTarget; }
    bool refill() const { return _refill; }
    int timeShiftMinutes() const { return _timeShiftMinutes; }
    bool showReserve() const { return _showReserve; }
    AppLanguage language() const { return _language; }
    AppTheme theme() const { return _theme; }
    bool sleepTimer() const { return _sleepTimer; }
    // Closing the window leaves the program playing behind an icon in the desktop's tray.
    bool trayIcon() const { return _trayIcon; }
    // A new song is announced by the desktop's notifications while the window is not active.
    bool notifyTitles() const { return _notifyTitles; }
    double volume() const { return _volume; }
    // Where recordings and saved songs go: the chosen folder, else the music folder's "Orvanta".
    QString recordingsFolder() const;
    int songOverlapSeconds() const { return _songOverlapSeconds; }
    bool alarmOn() const { return _alarmOn; }
    int alarmHour() const { return _alarmHour; }
    int alarmMinute() const { return _alarmMinute; }
    const std::set<int>& alarmDays() const { return _alarmDays; }
    QList<int> alarmDayList() const { return {_alarmDays.begin(), _alarmDays.end()}; }
    const std::optional<QString>& alarmStation() const { return _alarmStation; }
    QString alarmStationOrEmpty() const { return _alarmStation.value_or(QString()); }

    void setReserveTarget(double value);
    void setRefill(bool value);
    void setShowReserve(bool value);
    void setLanguage(AppLanguage value);
    void setTheme(AppTheme value);
    void setSleepTimer(bool value);
    void setTrayIcon(bool value);
    void setNotifyTitles(bool value);
    void setVolume(double value);
    // Clamped to 0 to maxTimeShiftMinutes; applies to the next station started.
    void setTimeShiftMinutes(int value);
    // Empty: back to the default folder.
    void setRecordingsFolder(const QString& value);
    // Clamped to 0 to maxSongOverlapSeconds.
    void setSongOverlapSeconds(int value);
    void setAlarmOn(bool value);
    void setAlarmHour(int value);
    void setAlarmMinute(int value);
    void setAlarmDays(std::set<int> value);
    void setAlarmDayList(const QList<int>& value) { setAlarmDays({value.begin(), value.end()}); }
    void setAlarmStation(std::optional<QString> value);
    void setAlarmStationOrEmpty(const QString& value) {
        setAlarmStation(value.isEmpty() ? std::nullopt : std::optional(value));
    }

    // The names the file stores; parsing gives none for anything else.
    static const char* name(AppLanguage value);
    static const char* name(AppTheme value);
    static std::optional<AppLanguage> languageNamed(const std::string& name);
    static std::optional<AppTheme> themeNamed(const std::string& name);

    const QString& filePath() const { return _file.path(); }
    // Completes when every queued write has finished; true when the file holds the latest state.
    QCoro::Task<bool> saved() const { return _file.saved(); }

signals:
    void changed();
    void reserveTargetChanged();
    void refillChanged();
    void timeShiftMinutesChanged();
    void showReserveChanged();
    void languageChanged();
    void themeChanged();
    void sleepTimerChanged();
    void trayIconChanged();
    void notifyTitlesChanged();
    void volumeChanged();
    void recordingsFolderChanged();
    void songOverlapSecondsChanged();
    void alarmOnChanged();
    void alarmHourChanged();
    void alarmMinuteChanged();
    void alarmDaysChanged();
    void alarmStationChanged();

private:
    template <typename T>
    void _set(T& field, T value, void (AppSettings::*notify)());

    JsonFile _file;
    double _reserveTarget = 30.0;
    bool _refill = true;
    int _timeShiftMinutes = 10;
    bool _showReserve = true;
    AppLanguage _language = AppLanguage::system;
    AppTheme _theme = AppTheme::system;
    bool _sleepTimer = true;
    bool _trayIcon = false;
    bool _notifyTitles = false;
    double _volume = 1.0;
    std::optional<QString> _recordingsFolder;
    // ICY titles arrive on a grid of about a second: a song saved without overlap may begin
    // up to a second late.
    int _songOverlapSeconds = 1;
    bool _alarmOn = false;
    int _alarmHour = 7;
    int _alarmMinute = 0;
    std::set<int> _alarmDays = {1, 2, 3, 4, 5};
    std::optional<QString> _alarmStation;
};

using AppLanguage = AppSettings::AppLanguage;
using AppTheme = AppSettings::AppTheme;

}  // namespace orvanta
