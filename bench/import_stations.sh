#!/usr/bin/env bash
# Imports a generated extended M3U of ENTRIES stations (50,000 by default; every tenth link a
# repeat of an earlier one) into a fresh data folder with `orvanta-cli stations import` and
# reports the wall time and the peak RSS (/usr/bin/time -v).
# Goal: 50,000 entries in at most 5 s and 200 MiB.
# Usage: bench/import_stations.sh [ENTRIES] [--cli PATH]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entries=50000
cli=""
while (($#)); do
    case $1 in
        --cli) cli=$2; shift 2 ;;
        *) entries=$1; shift ;;
    esac
done
if [ -z "$cli" ]; then
    "$root/scripts/build" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF \
        >/dev/null
    cli="$root/build/release/src/orvanta-cli"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$entries" 'BEGIN {
    print "#EXTM3U"
    for (i = 1; i <= n; ++i) {
        id = i % 10 == 0 ? i - 5 : i
        printf "#EXTINF:-1 tvg-logo=\"https://logos.test/%d.png\",Station %d, Radio \"%d\"\n", id, i, id
        printf "http://stream-%d.radio.test:8000/live/%d.mp3?sid=%d\n", id % 997, id, id % 7
    }
}' >"$work/list.m3u"

/usr/bin/time -v "$cli" --data-dir "$work/data" stations import "$work/list.m3u" \
    >"$work/out.json" 2>"$work/time.txt" || { cat "$work/time.txt" >&2; exit 1; }
seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0
    for (i = 1; i <= n; ++i) s = s * 60 + t[i]; print s }' "$work/time.txt")
rss=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")
echo "entries: $entries ($(du -h "$work/list.m3u" | cut -f1)), result: $(cat "$work/out.json")"
echo "orvanta-cli stations import: ${seconds} s, peak RSS ${rss} MiB"
awk -v s="$seconds" -v r="$rss" 'BEGIN {
    printf "goal <= 5 s and <= 200 MiB: %s\n", s <= 5 && r <= 200 ? "met" : "missed"
}'
