#pragma once

#include <QFile>
#include <memory>

#include "platform/stream_server.h"

namespace orvanta::cli {

// Loopback servers that also append every byte the player was sent to `file`, in order, so that
// what the listener heard can be checked frame by frame afterwards.
StreamServerFactory recordingServers(StreamServerFactory servers, std::shared_ptr<QFile> file);

}  // namespace orvanta::cli
