#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace orvanta {

class AppSettings;
class SongEntry;
class SongHistory;

// Announces each new song of the history through the desktop's notifications
// (org.freedesktop.Notifications) while `notifyTitles` is on and the window is not the active
// one: the title as summary, the station as body, the program's icon. Each notification replaces
// the one before, so one goes out only once the server has answered the one before with its id:
// a song that comes meanwhile waits, and a newer one takes its place. Without a notification
// server nothing is shown and one line says so.
class TitleNotifications : public QObject {
    Q_OBJECT

public:
    using WindowActive = std::function<bool()>;

    TitleNotifications(SongHistory& history, AppSettings& settings, WindowActive windowActive,
                       QDBusConnection bus = QDBusConnection::sessionBus());

private:
    void _announce(const SongEntry& song);
    void _send(const QString& title, const QString& station);
    void _askCapabilities();

    AppSettings& _settings;
    WindowActive _windowActive;
    QDBusConnection _bus;
    uint _shownId = 0;      // the notification a new one replaces; 0 for none
    bool _sending = false;  // a notification is on its way, its id not back yet
    std::optional<std::pair<QString, QString>> _waiting;  // the title and station to send next
    bool _bodyMarkup = false;  // the server reads the body as markup: outside text is escaped
    bool _unavailableSaid = false;
};

}  // namespace orvanta
