#!/usr/bin/env bash
# Plays a local station that answers every connection with 60 new MP3 frames (1.6 s) and closes
# it, with `orvanta-cli play --audio null` for SECONDS seconds (default 180), and counts the
# connections per minute, the program's output lines and its CPU time.
# Goal: at most 40 connections in the first minute, then at most 6 a minute.
# Usage: bench/reconnect_storm.sh [--cli PATH] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=""
if [[ ${1:-} == --cli ]]; then
    cli=$2
    shift 2
fi
seconds=${1:-180}
if [[ -z $cli ]]; then
    "$root/scripts/build" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF \
        >/dev/null
    cli="$root/build/release/src/orvanta-cli"
fi

work=$(mktemp -d)
station=""
cleanup() {
    [[ -n $station ]] && kill "$station" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Ten minutes of noise: no frame comes twice within the engine's 90 s of remembered audio.
ffmpeg -hide_banner -loglevel error -f lavfi -i "anoisesrc=color=pink:amplitude=0.3:sample_rate=44100" \
    -ac 2 -t 600 -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$work/noise.mp3"

/usr/bin/python3 - "$work" <<'PY' &
import signal, socket, sys, time

work = sys.argv[1]
data = open(f"{work}/noise.mp3", "rb").read()
frames, at = [], 0
while at + 4 <= len(data):
    # MPEG-1 Layer III at 44.1 kHz: 144 * bitrate / 44100 bytes, plus the padding byte.
    bitrate = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320][data[at + 2] >> 4]
    length = 144 * bitrate * 1000 // 44100 + ((data[at + 2] >> 1) & 1)
    frames.append(data[at:at + length])
    at += length

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(64)
open(f"{work}/port", "w").write(str(listener.getsockname()[1]))
times = []
signal.signal(signal.SIGTERM, lambda *_: (open(f"{work}/connections", "w").write(
    "\n".join(f"{t:.3f}" for t in times)), sys.exit(0)))
next_frame = 0
while True:
    connection, _ = listener.accept()
    times.append(time.monotonic())
    head = b""
    while b"\r\n\r\n" not in head:
        piece = connection.recv(4096)
        if not piece:
            break
        head += piece
    body = b"".join(frames[(next_frame + i) % len(frames)] for i in range(60))
    next_frame += 60
    try:
        connection.sendall(b"ICY 200 OK\r\ncontent-type: audio/mpeg\r\nicy-name: Storm\r\n\r\n" + body)
    except OSError:
        pass
    connection.close()
PY
station=$!
for _ in $(seq 100); do
    [[ -s $work/port ]] && break
    sleep 0.1
done
url="http://127.0.0.1:$(cat "$work/port")/live"

mkdir "$work/data"
/usr/bin/time -f "%U %S" -o "$work/cpu" "$cli" --data-dir "$work/data" play "$url" --audio null \
    --duration "$seconds" >"$work/orvanta.log" 2>&1 || true
kill "$station"
wait "$station" 2>/dev/null || true
station=""

echo "station: $url, orvanta-cli: $cli, $seconds s"
awk -v minutes=$(((seconds + 59) / 60)) 'NR == 1 { first = $1 } { counts[int(($1 - first) / 60)]++ } END {
    met = counts[0] <= 40
    for (minute = 0; minute < minutes; ++minute) {
        printf "minute %d: %d connections\n", minute + 1, counts[minute]
        if (minute >= 1 && counts[minute] > 6)
            met = 0
    }
    printf "goal (at most 40 in the first minute, then 6 a minute): %s\n", met ? "met" : "missed"
}' "$work/connections"
echo "output lines: $(wc -l <"$work/orvanta.log")"
read -r user system <"$work/cpu"
echo "CPU: ${user} s user, ${system} s system"
