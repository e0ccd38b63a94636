#pragma once

#include <QList>

#include "stations/station.h"

namespace orvanta {

// The list a first start (or an unreadable stations.json) begins with.
QList<Station> defaultStations();

}  // namespace orvanta
