#pragma once

// The commands of orvanta-cli, one file each; main.cpp lists them in its table.

#include "cli/cli.h"

namespace orvanta::cli {

}  // namespace orvanta::cli
