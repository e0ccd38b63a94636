#pragma once

#include <QString>

#include "engine/log_event.h"
#include "platform/errors.h"

namespace orvanta {

// The event as the window shows it, in the current language. A failure is told in the program's
// own words; the libraries' texts (curl's, Qt's) stay in the console.
QString shownText(const LogEvent& event);

// A failure in a few words that fit into a sentence ("no internet connection").
QString failureText(const Failure& failure);

}  // namespace orvanta
