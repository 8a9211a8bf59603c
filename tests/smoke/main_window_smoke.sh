#!/usr/bin/env bash
# Starts the real player from a temporary program directory under a private X
# server (with openbox when asked) and checks its window as the X server sees
# it: each state is watched for 3 s, so a window that flickers between two
# sizes or is made anew fails. Mini mode and back keep the same window, on top;
# the seek bar looks as at start after the round trip; a drag of the face moves
# the window by the drag; the title keeps scrolling; Ctrl+L shows the playlist
# window at its place and its Close hides it, the main window staying; the two
# windows minimise and come back together, and Ctrl+L shows the playlist
# window un-minimised; Alt+F4 ends the player.
# A failed check does not stop the later ones, so one run shows them all.
# Usage: main_window_smoke.sh CORVALA X_WINDOW_PROBE [--window-manager]
set -euo pipefail
corvala=$1
probe=$2
window_manager=${3:-}

source "$(dirname "$0")/../../scripts/private-x-server.sh"
source "$(dirname "$0")/../../scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
start_private_x "$work" || fail "Xvfb did not start"
start_window_manager

(cd "$work" && exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

# Staying on top is the window manager's to keep, and its to note in the
# window's state; without one no window is above another.
on_top=0
[ "$window_manager" = --window-manager ] && on_top=1

# Waits up to 10 s for the window titled $1 to show "x y width height above",
# then watches it for 3 s: it must show only that state, shaped (its face has
# rounded corners, so more than one rectangle), and be window $3 when given.
# Sets x, y and id.
expect_steady() {
  local title=$1 want=$2 want_id=$3 what=$4 line= previous= got= watched width height rects above count
  # Two equal readings in a row, so a shape that follows the size a moment
  # later is not taken for a flicker.
  for _ in $(seq 100); do
    previous=$line
    line=$("$probe" "$title" 2>/dev/null || true)
    got=$(awk '{print $1, $2, $3, $4, $6}' <<<"$line")
    [ "$got" = "$want" ] && [ "$line" = "$previous" ] && break
    sleep 0.1
  done
  read -r x y _ _ _ _ id <<<"$line"
  if [ "$got" != "$want" ]; then
    miss "$what: the window is '${got:-absent}', expected '$want' (x y width height above)"
    return 0
  fi
  watched=$("$probe" --watch "$title" 3 || true)
  if [ "$(wc -l <<<"$watched")" -ne 1 ]; then
    miss "$what: the window did not stay as it was for 3 s; it showed (x y width height shape-rectangles above id, readings):"
    sed 's/^/  /' <<<"$watched"
    return 0
  fi
  read -r x y width height rects above id count <<<"$watched"
  [ "$x" != absent ] || { miss "$what: the window went away"; return 0; }
  [ "$rects" -gt 1 ] || miss "$what: the window is not shaped by its face ($rects rectangles)"
  [ -z "$want_id" ] || [ "$id" = "$want_id" ] || miss "$what: the window is a new one ($id, was $want_id)"
  echo "$what: $x,$y ${width}x$height, above $above, $rects shape rectangles, window $id, steady over $count readings in 3 s"
}

# The title line must keep moving: its pixels differ from one moment to the
# next (a step every 50 ms; a stuck line would look the same for seconds).
expect_scrolling() {
  local area=$1 what=$2 first second
  for _ in $(seq 5); do
    first=$("$probe" --pixels CORVALA $area 2>/dev/null || true)
    sleep 0.3
    second=$("$probe" --pixels CORVALA $area 2>/dev/null || true)
    [ -n "$first" ] && [ "$first" != "$second" ] && { echo "$what: the title scrolls"; return 0; }
  done
  miss "$what: the title line in $area does not scroll"
}

press() {
  local window
  window=$("$probe" CORVALA 2>/dev/null | awk '{print $7}')
  [ -n "$window" ] || fail "no window to press $1 in"
  xdotool windowfocus --sync "$window"
  xdotool key "$1"
}

# The seek bar in normal mode, in window coordinates.
seek_bar="219 49 113 8"

expect_steady CORVALA "223 133 340 59 0" "" "at start"
first_id=$id
seek_bar_at_start=$("$probe" --pixels CORVALA $seek_bar 2>/dev/null || true)
expect_scrolling "142 34 190 12" "at start"

press w
expect_steady CORVALA "534 0 340 30 $on_top" "$first_id" "mini mode (W)"
expect_scrolling "143 8 66 12" "mini mode"

press w
expect_steady CORVALA "534 0 340 59 $on_top" "$first_id" "back to normal mode (W)"
expect_scrolling "142 34 190 12" "back in normal mode"
seek_bar_now=
for _ in $(seq 5); do
  seek_bar_now=$("$probe" --pixels CORVALA $seek_bar 2>/dev/null || true)
  [ "$seek_bar_now" = "$seek_bar_at_start" ] || break
  sleep 0.3
done
if [ "$seek_bar_now" = "$seek_bar_at_start" ]; then
  echo "back in normal mode: the seek bar looks as at start"
else
  miss "back in normal mode: the seek bar's pixels differ from those at start ($seek_bar_now, was $seek_bar_at_start)"
fi

# A drag of a plain spot of the face, in small steps as a hand moves.
read -r x y _ <<<"$("$probe" CORVALA 2>/dev/null || true)"
[ -n "$x" ] || fail "no window to drag"
xdotool mousemove $((x + 60)) $((y + 22))
sleep 0.1
xdotool mousedown 1
sleep 0.1
for step in $(seq 10); do
  xdotool mousemove $((x + 60 + 10 * step)) $((y + 22 + 8 * step))
  sleep 0.05
done
sleep 0.1
xdotool mouseup 1
expect_steady CORVALA "$((x + 100)) $((y + 80)) 340 59 $on_top" "$first_id" "dragged by (100, 80) from $x,$y"

# The playlist window, from the main window's menu key, at its own place.
main_x=$x main_y=$y
press ctrl+l
expect_steady "CORVALA Playlist" "346 168 317 300 0" "" "playlist window (Ctrl+L)"

# Its Close button, a 9 x 9 picture at (288, 10) of its face, hides it.
if [ "$x" = 346 ]; then
  xdotool mousemove $((x + 288 + 4)) $((y + 10 + 4))
  sleep 0.1
  xdotool click 1
  gone=
  for _ in $(seq 50); do
    "$probe" "CORVALA Playlist" >/dev/null 2>&1 || { gone=1; break; }
    sleep 0.1
  done
  watched=$("$probe" --watch "CORVALA Playlist" 2)
  if [ -n "$gone" ] && [ "${watched%% *}" = absent ] && [ "$(wc -l <<<"$watched")" -eq 1 ]; then
    echo "playlist window's Close: the window is hidden and stays so for 2 s"
  else
    miss "playlist window's Close: the window did not go away for good; it showed:"
    sed 's/^/  /' <<<"$watched"
  fi
else
  miss "playlist window's Close: not pressed, the window is not where expected"
fi
expect_steady CORVALA "$main_x $main_y 340 59 $on_top" "$first_id" "main window after the playlist window's Close"

# The two windows minimise and come back as one application. After the
# Close, Ctrl+L shows the playlist window again, un-minimised.
press ctrl+l
expect_steady "CORVALA Playlist" "346 168 317 300 0" "" "playlist window after its Close (Ctrl+L)"
playlist_id=$id

# Its Minimize button, a 9 x 9 picture at (277, 10) of its face.
xdotool mousemove $((346 + 277 + 4)) $((168 + 10 + 4))
sleep 0.1
xdotool click 1
if [ "$window_manager" = --window-manager ]; then
  # Iconic windows are unmapped: neither is seen, for a whole second.
  sleep 0.5
  for title in CORVALA "CORVALA Playlist"; do
    watched=$("$probe" --watch "$title" 1)
    [ "${watched%% *}" = absent ] && [ "$(wc -l <<<"$watched")" -eq 1 ] \
      && echo "Minimize: '$title' went to the taskbar" \
      || { miss "Minimize: '$title' did not go away; it showed:"; sed 's/^/  /' <<<"$watched"; }
  done
  # A click on the taskbar button activates the main window; the playlist window comes back with it.
  xdotool windowactivate "$first_id" 2>/dev/null || true
  expect_steady CORVALA "$main_x $main_y 340 59 $on_top" "$first_id" "main window restored from the taskbar"
  expect_steady "CORVALA Playlist" "346 168 317 300 0" "$playlist_id" "playlist window restored with the main window"
  # The window manager minimises the playlist window alone; Ctrl+L shows it again.
  xdotool windowminimize "$playlist_id"
  for _ in $(seq 50); do "$probe" "CORVALA Playlist" >/dev/null 2>&1 || break; sleep 0.1; done
  press ctrl+l
  expect_steady "CORVALA Playlist" "346 168 317 300 0" "$playlist_id" "playlist window minimised alone, then Ctrl+L"
  # Restored, closed and asked for again.
  xdotool mousemove $((346 + 277 + 4)) $((168 + 10 + 4))
  sleep 0.1
  xdotool click 1
  for _ in $(seq 50); do "$probe" CORVALA >/dev/null 2>&1 || break; sleep 0.1; done
  xdotool windowactivate "$playlist_id" 2>/dev/null || true
  expect_steady CORVALA "$main_x $main_y 340 59 $on_top" "$first_id" "main window restored with the playlist window"
  expect_steady "CORVALA Playlist" "346 168 317 300 0" "$playlist_id" "playlist window restored from the taskbar"
else
  # Without a window manager nothing iconifies; both windows stay as they are.
  expect_steady CORVALA "$main_x $main_y 340 59 $on_top" "$first_id" "main window after Minimize, no window manager"
fi
xdotool mousemove $((346 + 288 + 4)) $((168 + 10 + 4))
sleep 0.1
xdotool click 1
for _ in $(seq 50); do "$probe" "CORVALA Playlist" >/dev/null 2>&1 || break; sleep 0.1; done
press ctrl+l
expect_steady "CORVALA Playlist" "346 168 317 300 0" "" "playlist window after Minimize, Close and Ctrl+L"

press alt+F4
for _ in $(seq 100); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$player_pid" 2>/dev/null; then
  miss "Alt+F4 did not end the player"
else
  echo "Alt+F4 ended the player"
  player_pid=
fi
summary
