#pragma once

#include <QUrl>
#include <memory>

#include "engine/radio_source.h"

namespace orvanta {

// Makes the stream-engine sources and the alarm tone of the handler, so that tests can drive the
// handler with a fake source. The handler makes HLS sources (DirectStream) itself.
class SourceFactory {
public:
    virtual ~SourceFactory() = default;

    // A source that connects to `url` and serves the player from a reserve of `reserveTarget` s,
    // keeping up to `timeShiftSeconds` of history behind the player.
    virtual std::shared_ptr<RadioSource> createEngine(const QUrl& url, double reserveTarget,
                                                      double timeShiftSeconds) = 0;
    // The built-in alarm tone, served from the loopback endpoint.
    virtual std::shared_ptr<RadioSource> createTone() = 0;
};

}  // namespace orvanta
