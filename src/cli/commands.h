#pragma once

// The commands of orvanta-cli, one file each; main.cpp lists them in its table.

#include "cli/cli.h"

namespace orvanta::cli {

// frames [--metaint N] FILE: one object per frame and per title, then a summary.
QCoro::Task<int> framesCommand(Invocation invocation);
// stations [add NAME URL [--hls] [--logo URL] | rename ID NAME | remove ID | move FROM TO]
QCoro::Task<int> stationsCommand(Invocation invocation);
// settings [set KEY VALUE]
QCoro::Task<int> settingsCommand(Invocation invocation);

}  // namespace orvanta::cli
