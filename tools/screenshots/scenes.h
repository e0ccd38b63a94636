#pragma once

#include <array>

#include "catalog_server.h"

namespace orvanta {

// One picture: what to open before it is taken. `opener` is the objectName of an item (or
// popup) of RadioApp's tree and `function` the QML function of it that opens the scene, after
// its `property` is set to `value` when one is given; a scene without an opener is the window as
// it starts. A scene whose opener is not in this layout (the bar is narrow only) is left out
// when it is `optional`. `catalog` is what the shooter's catalog server answers searches with
// meanwhile. After each picture Esc is pressed, as a user would to go back.
struct Scene {
    const char* name;
    const char* opener = nullptr;
    const char* function = nullptr;
    const char* property = nullptr;
    const char* value = nullptr;
    bool optional = false;
    CatalogAnswer catalog = CatalogAnswer::stations;
};

inline constexpr std::array kScenes{
    Scene{"stations"},
    Scene{"add-sheet", "addSheet", "open"},
    Scene{"add-dialog", "addDialog", "open"},
    Scene{"more-menu", "moreMenu", "open"},
    Scene{"import-dialog", "importDialog", "open"},
    Scene{"export-dialog", "exportDialog", "open"},
    Scene{"rename-dialog", "renameDialog", "open", "currentName", "Radio Sarajevo"},
    Scene{"delete-dialog", "deleteDialog", "open", "stationName", "Radio Sarajevo"},
    Scene{"sleep-sheet", "sleepSheet", "open"},
    Scene{"delete-dialog-focus", "shooter", "openDeleteWithFocus"},
    Scene{"quit-dialog", "quitDialog", "open"},
    // Leaves the timer running: the scenes after it show the app bar with it.
    Scene{"sleep-sheet-timer", "shooter", "openSleepSheetWithTimer"},
    Scene{"details", "playerBar", "openDetails", nullptr, nullptr, true},
    Scene{"settings", "settingsButton", "clicked"},
    Scene{"song-history", "songHistoryButton", "clicked"},
    Scene{"song-saved-in-part", "shooter", "announceSongSavedInPart"},
    Scene{"catalog", "stationsScreen", "openCatalog"},
    Scene{.name = "catalog-empty",
          .opener = "stationsScreen",
          .function = "openCatalog",
          .catalog = CatalogAnswer::none},
    Scene{.name = "catalog-failed",
          .opener = "stationsScreen",
          .function = "openCatalog",
          .catalog = CatalogAnswer::unavailable},
    Scene{"settings-alarm", "shooter", "openSettingsAtEnd"},
    // Plays on: the details that follow show the same attempts.
    Scene{"connecting", "shooter", "playUnreachable"},
    Scene{"connecting-details", "playerBar", "openDetails", nullptr, nullptr, true},
    // One Esc closes the list and leaves the settings open: only the rings come after it.
    Scene{"settings-alarm-station", "shooter", "openAlarmStationList"},
    // Esc does not end a ring: each ring scene ends the one before, and they come last.
    Scene{"alarm-ring", "shooter", "ringAlarm"},
    Scene{"alarm-fallback", "shooter", "ringAlarmTone"},
};

}  // namespace orvanta
