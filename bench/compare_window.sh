#!/usr/bin/env bash
# Measures the window under Xvfb, each figure beside a reference, and prints a table:
#   start to first frame     orvanta against a minimal Qt Quick Controls Material window
#                            (bench/minimal_window), median of RUNS starts; goal <= 1.3x
#   CPU of the idle window   over 60 s after the first frame; goal <= 1 % of a core
#   CPU while playing        the wide window playing a local stream for 60 s against
#                            `orvanta-cli play` on the same stream; goal <= 2x
#   playing, minimised       the same window minimised for the next 60 s against the same
#                            `orvanta-cli play`; goal <= 1.2x
#   peak RSS, idle           the idle window against the minimal window; goal <= +20 MiB
#   peak RSS, playing        the playing window against the minimal window and `orvanta-cli play`
#                            together; goal <= their sum
# The window starts playing the way a user starts it by keyboard: Tab to the station's tile,
# Enter (xdotool); for the minimised row openbox then takes the window over and minimises it,
# as a desktop does. Both programs play into the null sink of a private PulseAudio, which takes
# the sound in real time without a sound card. The renderer is the program's own choice;
# QT_QUICK_BACKEND or QSG_RHI_BACKEND in the environment applies to both windows.
# Usage: bench/compare_window.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${ORVANTA_BENCH_DISPLAY:-}" ]; then
    exec env ORVANTA_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
runs=${1:-5}
measure=60
"$root/scripts/build" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF \
    -DORVANTA_BENCH=ON >/dev/null
source "$root/bench/local_station.sh"
start_local_station
window="$build/src/orvanta"
minimal="$build/bench/minimal_window/minimal_window"

# A sound server of its own with one null sink, which takes the sound in real time.
mkdir -m 700 "$work/pulse"
XDG_RUNTIME_DIR="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no -L "module-native-protocol-unix socket=$work/pulse/native" \
    -L module-null-sink >"$work/pulse/log" 2>&1 &
pids+=($!)
export PULSE_SERVER="unix:$work/pulse/native"
for _ in $(seq 50); do
    [ -S "$work/pulse/native" ] && break
    sleep 0.1
done

# A data folder whose only station is `url`, so that Tab reaches its tile after the header.
station_folder() {
    mkdir "$1"
    printf '{"stations": [{"id": "local", "name": "Local station", "url": "%s"}]}\n' "$url" \
        >"$1/stations.json"
}

# Starts "$@" with its output in the file $log and waits for the first-frame line; sets `pid`
# and `frame_seconds` (from the start to that line).
start_window() {
    local started
    started=$(date +%s.%N)
    "$@" >"$log" 2>&1 &
    pid=$!
    pids+=("$pid")
    while ! grep -q '^\[window\] first frame' "$log"; do
        kill -0 "$pid" 2>/dev/null || { echo "$1 ended early:" >&2; tail "$log" >&2; exit 1; }
        sleep 0.005
    done
    frame_seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
}

stop_window() {
    kill "$1"
    wait "$1" 2>/dev/null || true
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_rss() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
percent() { # ticks before, ticks after, seconds
    awk -v a="$1" -v b="$2" -v s="$3" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%.2f", (b - a) / hz / s * 100 }'
}
# The CPU of the playing window and of the CLI over the same `measure` seconds, in that order.
cpu_side_by_side() {
    local window_before cli_before
    window_before=$(cpu_ticks "$playing")
    cli_before=$(cpu_ticks "$player")
    sleep "$measure"
    echo "$(percent "$window_before" "$(cpu_ticks "$playing")" "$measure")" \
        "$(percent "$cli_before" "$(cpu_ticks "$player")" "$measure")"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

station_folder "$work/frames"
for _ in $(seq "$runs"); do
    log="$work/frame.log" start_window "$window" --data-dir "$work/frames"
    echo "$frame_seconds" >>"$work/orvanta.frames"
    stop_window "$pid"
    log="$work/frame.log" start_window "$minimal"
    echo "$frame_seconds" >>"$work/minimal.frames"
    stop_window "$pid"
done
orvanta_frame=$(median <"$work/orvanta.frames")
minimal_frame=$(median <"$work/minimal.frames")

# The idle window and the minimal one side by side.
station_folder "$work/idle"
log="$work/idle.log" start_window "$window" --data-dir "$work/idle"
idle=$pid
log="$work/minimal.log" start_window "$minimal"
reference=$pid
sleep 2
idle_before=$(cpu_ticks "$idle")
sleep "$measure"
idle_cpu=$(percent "$idle_before" "$(cpu_ticks "$idle")" "$measure")
minimal_rss=$(peak_rss "$reference")
idle_rss=$(peak_rss "$idle")
stop_window "$idle"
stop_window "$reference"

# The playing window and orvanta-cli on the same stream, side by side once both play.
station_folder "$work/playing"
log="$work/playing.log" start_window "$window" --data-dir "$work/playing"
playing=$pid
# The first Tab reaches the settings button, the second the menu, the third the station's tile.
shown=$(xdotool search --sync --onlyvisible --name '^Orvanta$' | head -n 1)
xdotool windowfocus --sync "$shown" key Tab Tab Tab Return
mkdir "$work/cli"
"$cli" --data-dir "$work/cli" play "$url" --audio auto --duration $((2 * measure + 40)) \
    >"$work/cli.log" 2>&1 &
player=$!
pids+=("$player")
for _ in $(seq 600); do
    grep -q 'playing=true' "$work/playing.log" && grep -q '"started":true' "$work/cli.log" && break
    sleep 0.05
done
if ! grep -q 'playing=true' "$work/playing.log"; then
    echo "the window did not start playing by keyboard (Tab, Tab, Tab, Enter):" >&2
    tail "$work/playing.log" >&2
    exit 1
fi
read -r window_cpu cli_cpu <<<"$(cpu_side_by_side)"
window_rss=$(peak_rss "$playing")
cli_rss=$(peak_rss "$player")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break
    sleep 0.1
done
if ! timeout 10 xdotool windowminimize --sync "$shown"; then
    echo "the window was not minimised:" >&2
    tail "$work/openbox.log" >&2
    exit 1
fi
sleep 2
read -r minimised_cpu minimised_cli_cpu <<<"$(cpu_side_by_side)"
stop_window "$playing"
stop_window "$player"

renderer="the program's choice"
[ -n "${QT_QUICK_BACKEND:-}" ] && renderer="QT_QUICK_BACKEND=$QT_QUICK_BACKEND"
[ -n "${QSG_RHI_BACKEND:-}" ] && renderer="QSG_RHI_BACKEND=$QSG_RHI_BACKEND"
echo "renderer: $renderer; stream: $url"
awk -v of="$orvanta_frame" -v mf="$minimal_frame" -v runs="$runs" -v ic="$idle_cpu" \
    -v wc="$window_cpu" -v cc="$cli_cpu" -v mc="$minimised_cpu" -v mcc="$minimised_cli_cpu" \
    -v wr="$window_rss" -v ir="$idle_rss" -v mr="$minimal_rss" -v cr="$cli_rss" '
function rss(label, value, reference, cap, goal) {
    printf row, label, value " MiB", reference, sprintf("%+.1f MiB", value - mr),
        goal (value - mr <= cap ? " met" : " missed")
}
BEGIN {
    row = "%-26s %12s %14s %12s  %s\n"
    printf row, "figure", "orvanta", "reference", "ratio/diff", "goal"
    fr = of / mf
    printf row, "first frame (median of " runs ")", of " s", mf " s", sprintf("%.2fx", fr),
        "<= 1.3x " (fr <= 1.3 ? "met" : "missed")
    printf row, "idle CPU, 60 s", ic " %", "-", "-", "<= 1 % " (ic <= 1 ? "met" : "missed")
    pr = cc > 0 ? wc / cc : 0
    printf row, "playing CPU, 60 s", wc " %", cc " % (cli)", sprintf("%.2fx", pr),
        "<= 2x " (pr <= 2 ? "met" : "missed")
    hr = mcc > 0 ? mc / mcc : 0
    printf row, "playing, minimised", mc " %", mcc " % (cli)", sprintf("%.2fx", hr),
        "<= 1.2x " (hr <= 1.2 ? "met" : "missed")
    rss("peak RSS, idle", ir, mr " MiB", 20, "<= +20 MiB")
    rss("peak RSS, playing", wr, mr " + " cr " MiB", cr, "<= +" cr " MiB (cli)")
}'
