#pragma once

#include "platform/connectivity_reports.h"

namespace orvanta::testing {

// The scripted connectivity monitor of the tests: the real delivery rules, fed by the test.
using FakeConnectivity = ConnectivityReports;

}  // namespace orvanta::testing
