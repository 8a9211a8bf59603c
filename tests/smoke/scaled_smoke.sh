#!/usr/bin/env bash
# Starts the real player at a scale of 2 on a private 1024 x 768 X server
# (with openbox when asked): each window the design places, the main window
# at start and in mini mode and the playlist window that Ctrl+L shows, lies
# wholly inside the screen, and stays so for 3 s.
# Usage: scaled_smoke.sh CORVALA X_WINDOW_PROBE [--window-manager]
set -euo pipefail
corvala=$1
probe=$2
window_manager=${3:-}

source "$(dirname "$0")/../../scripts/private-x-server.sh"
source "$(dirname "$0")/../../scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
start_private_x "$work" || fail "Xvfb did not start"
start_window_manager

(cd "$work" && QT_SCALE_FACTOR=2 exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

# Waits up to 10 s for the window titled $1 at the size $2 ("width height", in
# the screen's pixels), then watches it for 3 s: one state only, inside 1024 x 768.
expect_inside() {
  local title=$1 size=$2 what=$3 line= watched x y width height
  for _ in $(seq 100); do
    line=$("$probe" "$title" 2>/dev/null || true)
    [ "$(awk '{print $3, $4}' <<<"$line")" = "$size" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || { miss "$what: no window"; return 0; }
  watched=$("$probe" --watch "$title" 3)
  if [ "$(wc -l <<<"$watched")" -ne 1 ]; then
    miss "$what: the window did not stay as it was for 3 s; it showed:"
    sed 's/^/  /' <<<"$watched"
    return 0
  fi
  read -r x y width height _ <<<"$watched"
  [ "$x" != absent ] || { miss "$what: the window went away"; return 0; }
  [ "$width $height" = "$size" ] || miss "$what: ${width}x$height, expected $size"
  if [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ $((y + height)) -le 768 ]; then
    echo "$what: $x,$y ${width}x$height, inside the screen for 3 s"
  else
    miss "$what: at $x,$y ${width}x$height, partly off the 1024 x 768 screen"
  fi
}

press() {
  local window
  window=$("$probe" CORVALA 2>/dev/null | awk '{print $7}')
  [ -n "$window" ] || fail "no window to press $1 in"
  xdotool windowfocus --sync "$window"
  xdotool key "$1"
}

expect_inside CORVALA "680 118" "main window at start"
press ctrl+l
expect_inside "CORVALA Playlist" "634 600" "playlist window (Ctrl+L)"
press w
expect_inside CORVALA "680 60" "main window in mini mode (W)"

kill "$player_pid" 2>/dev/null || true
wait "$player_pid" 2>/dev/null || true
player_pid=
summary
