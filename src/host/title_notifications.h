#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

namespace orvanta {

class AppSettings;
class SongEntry;
class SongHistory;

// Announces each new song of the history through the desktop's notifications
// (org.freedesktop.Notifications) while `notifyTitles` is on and the window is not the active
// one: the title as summary, the station as body, the program's icon. Each notification replaces
// the one before. Without a notification server nothing is shown and one line says so.
class TitleNotifications : public QObject {
    Q_OBJECT

public:
    using WindowActive = std::function<bool()>;

    TitleNotifications(SongHistory& history, AppSettings& settings, WindowActive windowActive,
                       QDBusConnection bus = QDBusConnection::sessionBus());

private:
    void _announce(const SongEntry& song);
    void _askCapabilities();

    AppSettings& _settings;
    WindowActive _windowActive;
    QDBusConnection _bus;
    uint _shownId = 0;         // the notification a new one replaces; 0 for none
    bool _bodyMarkup = false;  // the server reads the body as markup: outside text is escaped
    bool _unavailableSaid = false;
};

}  // namespace orvanta
