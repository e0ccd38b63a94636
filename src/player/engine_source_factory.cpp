#include "player/engine_source_factory.h"

#include "engine/radio_engine.h"

namespace orvanta {

std::shared_ptr<RadioSource> EngineSourceFactory::createEngine(const QUrl& url,
                                                               double reserveTarget) {
    return std::make_shared<RadioEngine>(url, reserveTarget, _services);
}

}  // namespace orvanta
