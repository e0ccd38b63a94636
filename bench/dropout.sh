#!/usr/bin/env bash
# Builds a release tree with the tests' servers and runs bench/dropout: a real Icecast cut away
# from orvanta-cli play for a few seconds, and the frames lost and repeated.
# Usage: bench/dropout.sh [--cli PATH] [--runs N] [SECONDS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/dropout"
cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=ON \
    -DORVANTA_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target dropout_bench -- --no-print-directory -s >/dev/null
"$build/bench/dropout/dropout_bench" "$@"
