#!/usr/bin/env bash
# Plays one local Icecast stream with `orvanta-cli play --audio null` for MINUTES minutes (at
# least 10) and samples the process's resident memory from /proc once a minute after the player
# has started. A live stream is never sought back, so the memory should stay flat over hours.
# Goal: RSS after 10 minutes at most 5 MiB above the RSS after 1 minute.
# Usage: bench/play_rss.sh [MINUTES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
((minutes >= 10)) || { echo "MINUTES must be at least 10" >&2; exit 2; }
source "$root/bench/local_station.sh"
start_local_station
mkdir "$work/data"

# The deadline leaves the player's start-up (the engine's starting reserve) before the last sample.
"$cli" --data-dir "$work/data" play "$url" --audio null --duration $((minutes * 60 + 60)) \
    >"$work/orvanta.log" 2>&1 &
orvanta=$!
pids+=("$orvanta")
for _ in $(seq 600); do
    grep -q '"started":true' "$work/orvanta.log" && break
    sleep 0.05
done

rss() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$orvanta/status"; }
declare -A sampled
started=$(date +%s)
for minute in $(seq "$minutes"); do
    sleep $((started + minute * 60 - $(date +%s)))
    kill -0 "$orvanta" 2>/dev/null || { echo "orvanta-cli ended early:" >&2; tail -20 "$work/orvanta.log" >&2; exit 1; }
    sampled[$minute]=$(rss)
    echo "minute $minute: RSS ${sampled[$minute]} MiB"
done

first=${sampled[1]}
tenth=${sampled[10]}
echo "stream: $url"
echo "orvanta-cli: RSS ${first} MiB after 1 min, ${tenth} MiB after 10 min"
awk -v a="$first" -v b="$tenth" 'BEGIN {
    printf "growth %+.1f MiB in 9 min, %.2f MiB/min (goal <= +5 MiB: %s)\n", b - a, (b - a) / 9, b - a <= 5 ? "met" : "missed"
}'
