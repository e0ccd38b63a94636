#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "player/radio_handler.h"
#include "player/song_history.h"
#include "player/song_recorder.h"
#include "settings/app_settings.h"
#include "stations/station_store.h"

namespace orvanta {

// The objects that live until the process ends. Members are destroyed in reverse order, so the
// handler goes before the store and the settings it uses.
struct Application {
    std::unique_ptr<StationStore> store;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<SongHistory> history;
    std::unique_ptr<RadioHandler> handler;
    std::unique_ptr<SongRecorder> recorder;
};

// The start-up order the program and orvanta-cli share. The caller has set up its front end and
// created the audio player (the audio back end); then the audio session is configured for music,
// the station store, the settings and the song history of `dataDir` are opened, each awaited, and
// the handler is created with the first two; the history follows its songs, the recorder its
// source.
QCoro::Task<Application> startApplication(QString dataDir, std::unique_ptr<AudioPlayer> player,
                                          PlaybackPlatform platform);

}  // namespace orvanta
