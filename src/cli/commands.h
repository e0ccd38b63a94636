#pragma once

// The commands of orvanta-cli, one file each; main.cpp lists them in its table.

#include "cli/cli.h"

namespace orvanta::cli {

// frames [--metaint N] FILE: one object per frame and per title, then a summary.
QCoro::Task<int> framesCommand(Invocation invocation);

}  // namespace orvanta::cli
