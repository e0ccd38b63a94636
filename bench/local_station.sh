# Sourced by the process benchmarks, with `root` set to the repository. Sourcing builds the release
# CLI (`cli`) and makes a temporary folder (`work`) and the array `pids`; both are cleaned up at
# exit. `start_local_station` starts a local Icecast (run as nobody, since it refuses root) with
# one mount fed in real time by ffmpeg: a 128 kbit/s stereo MP3, as most stations send, looped;
# it sets `url` once the mount answers.

build="$root/build/release"
"$root/scripts/build" "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF >/dev/null
cli="$build/src/orvanta-cli"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    local port
    for port in $(seq 18000 18999); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
    echo "no free port" >&2
    exit 1
}

start_local_station() {
    chmod 755 "$work"
    local port password
    port=$(free_port)
    password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    mkdir -m 777 "$work/log"
    cat >"$work/icecast.xml" <<XML
<icecast>
  <location>bench</location><admin>bench@localhost</admin><hostname>127.0.0.1</hostname>
  <limits><clients>10</clients><sources>2</sources></limits>
  <authentication>
    <source-password>$password</source-password>
    <admin-user>admin</admin-user><admin-password>$password</admin-password>
  </authentication>
  <listen-socket><port>$port</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <fileserve>0</fileserve>
  <paths>
    <logdir>$work/log</logdir>
    <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot>
  </paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  <security><chroot>0</chroot><changeowner><user>nobody</user><group>nogroup</group></changeowner></security>
</icecast>
XML
    icecast2 -c "$work/icecast.xml" >"$work/icecast.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
        sleep 0.1
    done

    ffmpeg -hide_banner -loglevel error -f lavfi -i "sine=frequency=440:sample_rate=44100" \
        -f lavfi -i "anoisesrc=color=pink:amplitude=0.1:sample_rate=44100" \
        -filter_complex amix=inputs=2 -ac 2 -t 20 -c:a libmp3lame -b:a 128k "$work/loop.mp3"
    ffmpeg -hide_banner -loglevel error -re -stream_loop -1 -i "$work/loop.mp3" -c copy \
        -content_type audio/mpeg -f mp3 "icecast://source:$password@127.0.0.1:$port/live.mp3" &
    pids+=($!)
    url="http://127.0.0.1:$port/live.mp3"
    for _ in $(seq 50); do
        mount_up "$port" 2>/dev/null && return
        sleep 0.1
    done
    echo "the local station did not come up" >&2
    exit 1
}

mount_up() {
    exec 3<>"/dev/tcp/127.0.0.1/$1" || return 1
    printf 'GET /live.mp3 HTTP/1.0\r\n\r\n' >&3
    local status
    status=$(head -c 12 <&3)
    exec 3<&-
    [[ $status == *" 200"* ]]
}
