#!/usr/bin/env bash
# Pictures of the main window under a private X server: normal and mini mode,
# playing and stopped. Usage: tools/screenshots/take-screenshots.sh [OUTDIR [BUILD_DIR]]
# (build first with scripts/build.sh; BUILD_DIR defaults to build/).
# Writes main-{normal,mini}-{playing,stopped}.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
build=$(realpath -m "${2:-$top/build}")
out=$(realpath -m "${1:-$build/screenshots}")
corvala=$build/bin/corvala
probe=$build/tool-bin/x_window_probe
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

cp "$corvala" "$work/"
sox -n -r 44100 -c 2 "$work/Morning Tone.wav" synth 120 sine 440 vol 0.2
printf '%s\r\n' "$work/Morning Tone.wav" > "$work/default.m3u"

start_private_x "$work"
(cd "$work" && exec ./corvala) >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do "$probe" CORVALA >/dev/null 2>&1 && break; sleep 0.1; done

key() {
  local id
  id=$("$probe" "$2" | awk '{print $7}')
  xdotool windowfocus --sync "$id"
  xdotool key "$1"
  sleep "${3:-1.5}"
}
shot() {
  local x y w h
  read -r x y w h _ < <("$probe" "$2")
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$1.png"
  echo "$out/$1.png"
}

shot main-normal-stopped CORVALA
key ctrl+p CORVALA 3.5
shot main-normal-playing "1. Morning Tone"
key w "1. Morning Tone"
shot main-mini-playing "1. Morning Tone"
key ctrl+s "1. Morning Tone"
shot main-mini-stopped "No MP3 Playing..."
