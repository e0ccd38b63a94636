#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/clock.h"
#include "platform/data_folder_lock.h"

namespace orvanta {

// The data folder's lock for the window. When another window holds the folder, that window is
// raised (through its media-player name on the session bus) and none is returned: this start
// ends there. A command line tool holding it briefly is waited for, as orvanta-cli waits.
QCoro::Task<std::optional<DataFolderLock>> lockOrRaiseRunning(QString dataDir, Clock& clock);

// The session-bus name of the window with process id `pid`: the first one takes the plain name,
// others add ".instance<pid>".
QString mediaPlayerBusName(std::optional<qint64> pid = std::nullopt);

}  // namespace orvanta
