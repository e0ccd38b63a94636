#!/usr/bin/env bash
# Whole-process comparison: `orvanta-cli play --audio null` and `mpv --ao=null` play the same
# local real-time MP3 station side by side for SECONDS (default 60). Prints each one's CPU time
# and peak resident memory, the CPU ratio (goal: at most 1.10) and the memory difference (goal:
# at most 15 MiB above mpv). Usage: bench/play_vs_mpv.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/build" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF
cli="$root/build/release/src/orvanta-cli"

# 60 s of pink noise at 128 kbit/s, served in a loop at its own pace to every listener.
ffmpeg -loglevel error -f lavfi -i "anoisesrc=color=pink:duration=60:seed=7" -ac 2 -ar 44100 \
    -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$work/station.mp3"
cat > "$work/station.py" <<'PY'
import http.server, socketserver, sys, time
data = open(sys.argv[1], "rb").read()
rate = 16000  # bytes per second of audio
class Station(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("content-type", "audio/mpeg")
        self.end_headers()
        start, sent = time.monotonic(), 0
        burst = 10 * rate
        try:
            while True:
                due = burst + int((time.monotonic() - start) * rate)
                while sent < due:
                    at = sent % len(data)
                    n = min(due - sent, len(data) - at, 4096)
                    self.wfile.write(data[at:at + n])
                    sent += n
                time.sleep(0.05)
        except (BrokenPipeError, ConnectionResetError):
            pass
    def log_message(self, *args):
        pass
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
with Server(("127.0.0.1", 0), Station) as server:
    print(server.server_address[1], flush=True)
    server.serve_forever()
PY
python3 "$work/station.py" "$work/station.mp3" > "$work/port" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
url="http://127.0.0.1:$(cat "$work/port")/stream.mp3"

mkdir -p "$work/data"
"$cli" --data-dir "$work/data" play "$url" --audio null --reserve 30 > "$work/cli.log" &
cli_pid=$!
pids+=($cli_pid)
mpv --no-config --ao=null --no-video --no-terminal --really-quiet "$url" &
mpv_pid=$!
pids+=($mpv_pid)

sleep "$seconds"

# CPU seconds (user + system) and peak resident KiB of a running process.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }
peak() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
cli_cpu=$(cpu $cli_pid) cli_rss=$(peak $cli_pid)
mpv_cpu=$(cpu $mpv_pid) mpv_rss=$(peak $mpv_pid)

echo "orvanta-cli play: cpu ${cli_cpu} s, peak rss $((cli_rss / 1024)) MiB"
echo "mpv:              cpu ${mpv_cpu} s, peak rss $((mpv_rss / 1024)) MiB"
awk -v a="$cli_cpu" -v b="$mpv_cpu" 'BEGIN { printf "cpu ratio: %.2f (goal <= 1.10)\n", a / b }'
echo "rss difference: $(((cli_rss - mpv_rss) / 1024)) MiB (goal <= 15)"
grep -q '"started":true' "$work/cli.log" || { echo "orvanta-cli never started playing" >&2; exit 1; }
