#pragma once

#include <QtQml/qqml.h>

#include "engine/engine_stats.h"
#include "player/song_recorder.h"
#include "settings/app_settings.h"
#include "stations/station.h"
#include "ui/shared/brand.h"

// The core's types as QML sees them; the core itself stays free of QML.
namespace orvanta::qml {

// Its enumerations by name, for the settings screens: AppSettings.Dark, AppSettings.Bs, ...
struct AppSettingsType {
    Q_GADGET
    QML_FOREIGN(orvanta::AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_UNCREATABLE("the settings are the App's")
};

struct SongRecorderType {
    Q_GADGET
    QML_FOREIGN(orvanta::SongRecorder)
    QML_NAMED_ELEMENT(SongRecorder)
    QML_UNCREATABLE("the recorder is the App's")
};

struct EngineStatsType {
    Q_GADGET
    QML_FOREIGN(orvanta::EngineStats)
    QML_VALUE_TYPE(engineStats)
};

struct StationType {
    Q_GADGET
    QML_FOREIGN(orvanta::Station)
    QML_VALUE_TYPE(station)
};

struct BrandSchemeType {
    Q_GADGET
    QML_FOREIGN(orvanta::BrandScheme)
    QML_VALUE_TYPE(brandScheme)
};

}  // namespace orvanta::qml
