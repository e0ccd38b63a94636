#pragma once

#include "engine/engine_services.h"
#include "player/source_factory.h"

namespace orvanta {

// Makes RadioEngines, and the alarm tone, that share one set of engine services.
class EngineSourceFactory final : public SourceFactory {
public:
    explicit EngineSourceFactory(EngineServices services) : _services(std::move(services)) {}

    std::shared_ptr<RadioSource> createEngine(const QUrl& url, double reserveTarget,
                                              double timeShiftSeconds) override;
    std::shared_ptr<RadioSource> createTone() override;

private:
    EngineServices _services;
};

}  // namespace orvanta
