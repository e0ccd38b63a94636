#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "stations/link_check.h"

namespace orvanta {

// Runs `check` on `link`; a check that throws instead of answering says the link is unreachable,
// as the add dialog and the catalog then tell the user.
QCoro::Task<LinkCheck> checkOrUnreachable(LinkChecker check, QString link);

}  // namespace orvanta
