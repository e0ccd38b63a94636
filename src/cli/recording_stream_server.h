#pragma once

#include <QFile>
#include <functional>
#include <memory>

#include "platform/stream_server.h"

namespace orvanta::cli {

// Loopback servers that also append every byte the player was sent to `file`, in order, so that
// what the listener heard can be checked frame by frame afterwards. The first write that fails
// ends the recording and calls `failed` once with the reason.
StreamServerFactory recordingServers(StreamServerFactory servers, std::shared_ptr<QFile> file,
                                     std::function<void(QString)> failed);

}  // namespace orvanta::cli
