#!/usr/bin/env bash
# Counts how often the idle window's main thread wakes up: its voluntary context switches
# (/proc/PID/task/PID/status) over SECONDS (30) after the first frame and 3 s of rest, under
# Xvfb with the software renderer, in the narrow (400x720) and the wide (960x680) layout, with
# the alarm off and with it on for 12 hours from now. Nothing plays. Goal: at most 6 each.
# Usage: bench/idle_wakeups.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${ORVANTA_BENCH_DISPLAY:-}" ]; then
    exec env ORVANTA_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
seconds=${1:-30}
source "$root/bench/local_station.sh"  # the release build, `work`, `pids` and their clean-up
window="$build/src/orvanta"
export QT_QUICK_BACKEND=software

# A data folder with one station, the window's rectangle and the alarm: off, or on (every
# day) for 12 hours from now.
data_folder() { # DIR RECT ALARM
    mkdir "$1"
    printf '{"stations": [{"id": "one", "name": "Station", "url": "http://127.0.0.1:9/"}]}\n' \
        >"$1/stations.json"
    printf '%s 0\n' "$2" >"$1/window.txt"
    local on=false
    [ "$3" = on ] && on=true
    printf '{"alarm": {"on": %s, "hour": %d, "minute": 0, "days": [1, 2, 3, 4, 5, 6, 7]}}\n' \
        "$on" $((($(date +%-H) + 12) % 24)) >"$1/settings.json"
}

wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }

measure() { # LAYOUT RECT ALARM
    local dir="$work/$1-$3" log="$work/$1-$3.log" pid before
    data_folder "$dir" "$2" "$3"
    "$window" --data-dir "$dir" >"$log" 2>&1 &
    pid=$!
    pids+=("$pid")
    while ! grep -q '^\[window\] first frame' "$log"; do
        kill -0 "$pid" 2>/dev/null || { echo "the window ended early:" >&2; tail "$log" >&2; exit 1; }
        sleep 0.05
    done
    sleep 3
    before=$(wakeups "$pid")
    sleep "$seconds"
    printf '%-8s alarm %-4s %6d wake-ups in %d s\n' "$1" "$3" $(($(wakeups "$pid") - before)) \
        "$seconds"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "main-thread wake-ups of the idle window (software renderer), goal <= 6 in 30 s"
for alarm in off on; do
    measure narrow "10 10 410 730" "$alarm"
    measure wide "10 10 970 690" "$alarm"
done
