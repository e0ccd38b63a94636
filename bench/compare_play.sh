#!/usr/bin/env bash
# Plays one local Icecast stream for DURATION seconds with `orvanta-cli play --audio null` and with
# `mpv --ao=null` side by side, and reports the CPU time and peak resident memory of each process.
# Goals: orvanta's CPU time at most 1.10 times mpv's; its peak RSS at most mpv's plus 15 MiB.
# Usage: bench/compare_play.sh [DURATION]   (ORVANTA_REFILL=off plays without the slower refill)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
duration=${1:-60}
source "$root/bench/local_station.sh"
start_local_station

mkdir "$work/data"
if [ "${ORVANTA_REFILL:-on}" = off ]; then
    "$cli" --data-dir "$work/data" settings set refill false >/dev/null
fi
# Icecast sends a new listener the recent audio it holds (its burst); both start with a full one.
sleep 5

# orvanta's player starts once the engine holds its starting reserve; mpv is started then, for
# the rest of the duration, so that both decode and play for the same time.
launched=$(date +%s.%N)
/usr/bin/time -v -o "$work/orvanta.time" \
    "$cli" --data-dir "$work/data" play "$url" --audio null --duration "$duration" \
    >"$work/orvanta.log" 2>&1 &
orvanta=$!
for _ in $(seq 300); do
    grep -q '"started":true' "$work/orvanta.log" && break
    sleep 0.05
done
delay=$(awk -v a="$launched" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
left=$(awk -v d="$duration" -v w="$delay" 'BEGIN { printf "%.2f", d - w }')
/usr/bin/time -v -o "$work/mpv.time" \
    timeout -s INT "$left" mpv --no-config --ao=null --no-terminal "$url" >"$work/mpv.log" 2>&1 &
mpv=$!
wait "$orvanta" || { echo "orvanta-cli failed:" >&2; tail -20 "$work/orvanta.log" >&2; exit 1; }
wait "$mpv" || true

cpu() { awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$1"; }
rss() { awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }
orvanta_cpu=$(cpu "$work/orvanta.time")
mpv_cpu=$(cpu "$work/mpv.time")
orvanta_rss=$(rss "$work/orvanta.time")
mpv_rss=$(rss "$work/mpv.time")
# One statistics line a second: how long orvanta played at which speed.
speeds=$(grep -o '"speed":[0-9.]*' "$work/orvanta.log" | cut -d: -f2 | sort | uniq -c |
    awk '{ printf "%s%s for %s s", sep, $2, $1; sep = ", " }')

echo "stream: $url, refill ${ORVANTA_REFILL:-on}"
echo "orvanta-cli: ${duration} s, player started after ${delay} s; speeds: ${speeds}"
echo "mpv:         ${left} s, from orvanta's player start on"
echo "orvanta-cli: CPU ${orvanta_cpu} s, peak RSS ${orvanta_rss} MiB"
echo "mpv:         CPU ${mpv_cpu} s, peak RSS ${mpv_rss} MiB"
awk -v o="$orvanta_cpu" -v m="$mpv_cpu" -v ro="$orvanta_rss" -v rm="$mpv_rss" 'BEGIN {
    ratio = m > 0 ? o / m : 0
    printf "CPU ratio %.3f (goal <= 1.10: %s)\n", ratio, ratio <= 1.10 ? "met" : "missed"
    printf "RSS difference %+.1f MiB (goal <= +15 MiB: %s)\n", ro - rm, ro - rm <= 15 ? "met" : "missed"
}'
