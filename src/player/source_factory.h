#pragma once

#include <QUrl>
#include <memory>

#include "engine/radio_source.h"

namespace orvanta {

// Makes the stream-engine sources of the handler, so that tests can drive the handler with a
// fake source. The handler makes HLS sources (DirectStream) itself.
class SourceFactory {
public:
    virtual ~SourceFactory() = default;

    // A source that connects to `url` and serves the player from a reserve of `reserveTarget` s.
    virtual std::shared_ptr<RadioSource> createEngine(const QUrl& url, double reserveTarget) = 0;
};

}  // namespace orvanta
