/*
 * Builds each source from the shared engine services and hands it out as a RadioSource, so callers
 * need not know the concrete type.
 */
#include "player/engine_source_factory.h"

#include "engine/radio_engine.h"
#include "player/alarm_tone.h"

namespace orvanta {

std::shared_ptr<RadioSource> EngineSourceFactory::createEngine(const QUrl& url,
                                                               double reserveTarget,
                                                               double timeShiftSeconds) {
    return std::make_shared<RadioEngine>(url, reserveTarget, _services, timeShiftSeconds);
}

std::shared_ptr<RadioSource> EngineSourceFactory::createTone() {
    // Each tone asks for a server of its own, because it closes that server when it stops.
    return std::make_shared<AlarmTone>(_services.clock, _services.newStreamServer());
}

}  // namespace orvanta
