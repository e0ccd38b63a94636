#pragma once

#include <QString>

#include "stations/link_check.h"

namespace orvanta {

// Why a link cannot be added, as the add dialog and the catalog both say it, in the current
// language: one text per problem, and for an unreachable link one per cause.
QString linkProblemText(const LinkCheck& result);

}  // namespace orvanta
