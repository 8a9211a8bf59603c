#!/usr/bin/env bash
# Times the first sound after exec: the real player started with a launch
# command line that plays the default playlist at once, against mpv playing
# the same clip, both heard on the monitor of a private sound server, under a
# private X server. Five runs each, taking turns; prints each run and the
# medians. An earlier build's player given as EARLIER takes its turn too.
# Usage: bench/first_sound/run.sh [BUILD_DIR [EARLIER_CORVALA]]   (builds what it needs first; default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/private-sound-server.sh"
build=$(realpath -m "${1:-$top/build}")
earlier=${2:+$(realpath "$2")}
"$top/scripts/build.sh" "$build" >/dev/null
probe=$build/tool-bin/sound_probe

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
copy_programs "$build/bin/corvala" "$work/"
[ -z "$earlier" ] || cp "$earlier" "$work/corvala-earlier"
clip=$work/tone.wav
sox -n -r 44100 -c 2 "$clip" synth 5 sine 440 gain -12
printf '%s\r\n' "$clip" >"$work/default.m3u.orig"

start_private_x "$work"
start_private_sound "$work"

# One measured run; the programs' own chatter goes to a log shown only when
# the run fails (mpv's PipeWire output complains before it falls back to Pulse).
first_sound() {
  if ! (cd "$work" && "$probe" first -- "$@") </dev/null 2>"$work/run.log"; then
    cat "$work/run.log" >&2
    return 1
  fi
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
spread() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 {low=$1} {high=$1} END {print high - low}'; }

player_ms=()
mpv_ms=()
earlier_ms=()
for _ in $(seq 5); do
  if [ -n "$earlier" ]; then
    cp "$work/default.m3u.orig" "$work/default.m3u"
    rm -f "$work/auto.ini"
    earlier_ms+=("$(first_sound ./corvala-earlier "0*-1*0*200*0*")")
  fi
  # The player rewrites its files beside itself: every run starts from the same ones.
  cp "$work/default.m3u.orig" "$work/default.m3u"
  rm -f "$work/auto.ini"
  player_ms+=("$(first_sound ./corvala "0*-1*0*200*0*")")
  mpv_ms+=("$(first_sound mpv --no-config --no-video --really-quiet "$clip")")
done
echo "runs (ms): corvala ${player_ms[*]} (spread $(spread "${player_ms[@]}"));" \
     "mpv ${mpv_ms[*]} (spread $(spread "${mpv_ms[@]}"))"
echo "first sound after exec, median of 5: corvala $(median "${player_ms[@]}") ms, mpv $(median "${mpv_ms[@]}") ms"
[ -z "$earlier" ] || echo "earlier corvala: runs ${earlier_ms[*]}, median $(median "${earlier_ms[@]}") ms"
