#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "player/radio_handler.h"
#include "player/song_recorder.h"
#include "settings/app_settings.h"
#include "ui/alarm/alarm_ring_view.h"
#include "ui/catalog/catalog_search.h"
#include "ui/details/event_log_model.h"
#include "ui/player/player_view.h"
#include "ui/player/radio_controls.h"
#include "ui/shared/appearance.h"
#include "ui/shared/window_sight.h"
#include "ui/songs/song_history_model.h"
#include "ui/stations/add_station_flow.h"
#include "ui/stations/station_files.h"
#include "ui/stations/station_list_model.h"

class QQmlEngine;
class QJSEngine;

namespace orvanta {

// What the screens are given: the settings, the station list, the handler's operations, the
// player's state and the appearance, made once by the composition root and handed to QML as the
// singleton `App`. QML reaches the core only through these view models; nothing in QML creates a
// model object but through it.
class AppContext : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(orvanta::AppSettings* settings READ settings CONSTANT)
    Q_PROPERTY(orvanta::StationListModel* stations READ stations CONSTANT)
    Q_PROPERTY(orvanta::RadioControls* controls READ controls CONSTANT)
    Q_PROPERTY(orvanta::PlayerView* player READ player CONSTANT)
    Q_PROPERTY(orvanta::Appearance* appearance READ appearance CONSTANT)
    Q_PROPERTY(orvanta::StationFiles* stationFiles READ stationFiles CONSTANT)
    // Whether anyone can see the window: shown, not minimised, exposed.
    Q_PROPERTY(bool windowSeen READ windowSeen NOTIFY windowSeenChanged)
    Q_PROPERTY(orvanta::SongRecorder* recorder READ recorder CONSTANT)

public:
    struct Parts {
        RadioHandler& handler;
        StationStore& store;
        AppSettings& settings;
        SongHistory& history;
        SongRecorder& recorder;
        Clock& clock;
        Appearance& appearance;
        LinkChecker checkLink;
        CatalogOpener openCatalog;
    };

    explicit AppContext(Parts parts, QObject* parent = nullptr);
    ~AppContext() override;

    // For the program's own C++ (the screenshot tool's scene actions); QML has no way to it.
    RadioHandler* handler() const { return &_parts.handler; }
    AppSettings* settings() const { return &_parts.settings; }
    StationListModel* stations() { return &_stations; }
    RadioControls* controls() { return &_controls; }
    PlayerView* player() { return &_player; }
    Appearance* appearance() const { return &_parts.appearance; }
    StationFiles* stationFiles() { return &_stationFiles; }
    // The program keeps it in step with its window (`follow`); the screens' models read it.
    WindowSight& sight() { return _sight; }
    bool windowSeen() const { return _sight.seen(); }
    SongRecorder* recorder() const { return &_parts.recorder; }

    // A fresh add dialog's logic; QML owns it.
    Q_INVOKABLE orvanta::AddStationFlow* newAddStationFlow();
    // The same dialog's logic for editing the station `id`; none when the list no longer has it.
    Q_INVOKABLE orvanta::AddStationFlow* newEditStationFlow(const QString& id);
    // A fresh catalog page's logic, searching at once; QML owns it and closes it with the page.
    Q_INVOKABLE orvanta::CatalogSearch* newCatalogSearch();
    // The song history's screen list, with its days as of now, until `owner` is destroyed.
    Q_INVOKABLE orvanta::SongHistoryModel* newSongHistory(QObject* owner);
    // The newest `count` lines of the event log, newest first, for `owner` (the log's view).
    Q_INVOKABLE orvanta::EventLogModel* newEventLog(int count, QObject* owner);
    // The ring screen's clock and lines, ticking until `owner` (the screen) is destroyed.
    Q_INVOKABLE orvanta::AlarmRingView* newAlarmRingView(QObject* owner);

    // The recordings folder as the folder chooser takes and gives it.
    Q_INVOKABLE QUrl folderUrl(const QString& path) const { return QUrl::fromLocalFile(path); }
    Q_INVOKABLE void setRecordingsFolder(const QUrl& folder) {
        _parts.settings.setRecordingsFolder(folder.toLocalFile());
    }
    // Ends the program (Ctrl+Q): the program closes the window, whatever closing it does else.
    Q_INVOKABLE void quit() { emit quitRequested(); }

    // The instance QML gets; the composition root sets it before loading any QML file, and it
    // must outlive the QML engine.
    static void provide(AppContext* context);
    static AppContext* create(QQmlEngine* qml, QJSEngine* js);

signals:
    void quitRequested();
    void windowSeenChanged();

private:
    void _followPlaying();

    Parts _parts;
    WindowSight _sight;
    StationListModel _stations;
    RadioControls _controls;
    PlayerView _player;
    StationFiles _stationFiles;
};

}  // namespace orvanta
