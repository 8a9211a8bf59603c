#!/usr/bin/env bash
# Starts the real player from a temporary program directory under a private X
# server and checks its window as the X server sees it.
# Usage: main_window_smoke.sh CORVALA X_WINDOW_PROBE
set -euo pipefail
corvala=$1
probe=$2

source "$(dirname "$0")/../../scripts/private-x-server.sh"

work=$(mktemp -d)
pids=()
player_pid=
cleanup() {
  for p in $player_pid "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

cp "$corvala" "$work/corvala"
start_private_x "$work" || fail "Xvfb did not start"

(cd "$work" && exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

# Waits until the probe's "x y width height on-top" match; the shape count is read apart.
expect_window() {
  local want=$1 got= line=
  for _ in $(seq 100); do
    line=$("$probe" CORVALA 2>/dev/null || true)
    got=$(awk '{print $1, $2, $3, $4, $6}' <<<"$line")
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "window is '$got', expected '$want' (x y width height on-top)"
}

# x y width height shape-rectangles above; the face has rounded corners, so its
# outline needs more than one rectangle.
expect_window "223 133 340 59 0"
rects=$("$probe" CORVALA | awk '{print $5}')
[ "$rects" -gt 1 ] || fail "the window is not shaped by its face ($rects rectangles)"
echo "normal mode: 223,133 340x59, $rects shape rectangles"

# The title line must keep moving: its pixels differ from one moment to the
# next (a step every 50 ms; a stuck line would look the same for seconds).
expect_scrolling() {
  local area=$1 first second
  for _ in $(seq 5); do
    first=$("$probe" --pixels CORVALA $area)
    sleep 0.3
    second=$("$probe" --pixels CORVALA $area)
    [ "$first" != "$second" ] && return 0
  done
  fail "the title line in $area does not scroll"
}
expect_scrolling "142 34 190 12"

id=$("$probe" CORVALA | awk '{print $7}')
xdotool windowfocus --sync "$id"
xdotool key w
expect_window "534 0 340 30 1"
rects=$("$probe" CORVALA | awk '{print $5}')
[ "$rects" -gt 1 ] || fail "the mini window is not shaped by its face ($rects rectangles)"
# The window was made anew for staying on top; the title goes on scrolling in it.
expect_scrolling "143 8 66 12"
echo "mini mode: 534,0 340x30, on top, title scrolling"

id=$("$probe" CORVALA | awk '{print $7}')
xdotool windowfocus --sync "$id"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$player_pid" 2>/dev/null; then fail "Alt+F4 did not end the player"; fi
player_pid=
echo "1 passed, 0 failed"
