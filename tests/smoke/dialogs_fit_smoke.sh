#!/usr/bin/env bash
# Starts the real player at a scale of 2 on a private 1024 x 768 X server
# (with openbox when asked), where the task editor's design size does not fit.
# Each dialog (the task editor, Create Playlist, a file dialog, a message box)
# lies wholly inside the screen, its frame too, for 2 s; the editor scrolls to
# its OK, which closes it. Under openbox the editor and the message
# box ask for the close button only, are transient and modal, and the editor
# minimised by the window manager comes back with the playlist window, so that
# the main window answers its keys once it is closed.
# Usage: dialogs_fit_smoke.sh CORVALA X_WINDOW_PROBE [--window-manager]
set -euo pipefail
corvala=$1
window_probe=$2
window_manager=${3:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/smoke-common.sh"

cp "$corvala" "$work/corvala"
printf 'Enabled*07:30:00*EveryDay********60*0*30*120*5**Wake up\r\n' >"$work/autoplay.dat"
: >"$work/default.m3u"
start_private_x "$work" || fail "Xvfb did not start"
start_window_manager
(cd "$work" && QT_SCALE_FACTOR=2 exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

scale=2
# Clicks at design coordinates inside the window titled $1.
click_in() {
  local wx wy
  read -r wx wy _ < <("$window_probe" "$1")
  xdotool mousemove $((wx + $2 * scale)) $((wy + $3 * scale)) click 1
  sleep "${4:-1}"
}
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true; }

# The window $1 (an id), its frame included, inside 1024 x 768 in each reading for 2 s.
expect_inside() {
  local id=$1 what=$2 left right top bottom X Y WIDTH HEIGHT SCREEN
  for _ in $(seq 10); do
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null \
      | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p') || true
    # Without a window manager there is no frame.
    [ -n "${left:-}" ] || read -r left right top bottom <<<"0 0 0 0"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    # xdotool counts a framed window's place from its frame's left edge.
    read -r X Y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
    if [ $((X - left)) -lt 0 ] || [ $((Y - top)) -lt 0 ] || [ $((X + WIDTH + right)) -gt 1024 ] \
       || [ $((Y + HEIGHT + bottom)) -gt 768 ]; then
      miss "$what: at $X,$Y ${WIDTH}x$HEIGHT with a frame of $left,$right,$top,$bottom, partly off the 1024 x 768 screen"
      return 0
    fi
    sleep 0.2
  done
  echo "$what: at $X,$Y ${WIDTH}x$HEIGHT with a frame of $left,$right,$top,$bottom, inside the screen for 2 s"
}

# Under openbox: the window $1 asks for the close button only, and is a transient modal dialog.
expect_close_only() {
  local id=$1 what=$2 hints functions decorations
  [ "$window_manager" = --window-manager ] || return 0
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
  IFS=', ' read -r _ functions decorations _ <<<"$hints"
  # Minimise 0x08 and maximise 0x10 among the functions, their buttons 0x20 and 0x40.
  if (( (functions & 0x18) != 0 || (decorations & 0x60) != 0 || (functions & 0x20) == 0 )); then
    miss "$what: the Motif hints ask for more than the close button: $hints"
  else
    echo "$what: the Motif hints ask for the close button only ($hints)"
  fi
  xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id' || miss "$what: transient for no window"
  xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || miss "$what: not modal"
  if xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
    miss "$what: openbox lets it be maximised"
  fi
}

wait_for_window CORVALA
main=$(window_id CORVALA)
xdotool windowfocus --sync "$main"
xdotool key ctrl+l
wait_for_window "CORVALA Playlist"
click_in "CORVALA Playlist" $((67 + 28)) $((32 + 13))      # the task tab
click_in "CORVALA Playlist" $((11 + 60)) $((56 + 24 + 6))   # the first task
click_in "CORVALA Playlist" $((11 + 266)) $((56 + 100))     # Edit
wait_for_window "Auto Playing Task"
editor=$(window_id "Auto Playing Task")
expect_inside "$editor" "task editor"
expect_close_only "$editor" "task editor"

if [ "$window_manager" = --window-manager ]; then
  list=$(window_id "CORVALA Playlist")
  xdotool windowminimize "$editor"
  sleep 1
  for _ in $(seq 10); do
    for pair in "$editor:task editor" "$list:playlist window"; do
      xwininfo -id "${pair%%:*}" | grep -q IsViewable || { miss "${pair#*:} hidden after the editor was minimised"; break 2; }
    done
    sleep 0.2
  done
  echo "the editor minimised by openbox came back with the playlist window"
fi

# To the bottom of the editor: the wheel over its left margin, where no control takes it.
read -r ex ey _ _ < <("$window_probe" "Auto Playing Task")
xdotool mousemove $((ex + 4 * scale)) $((ey + 200 * scale))
for _ in $(seq 15); do xdotool click 5; done
sleep 0.5
read -r _ _ _ eh _ < <("$window_probe" "Auto Playing Task")
offset=$((466 - eh / scale))
[ "$offset" -gt 0 ] || miss "the editor is not shrunk at a scale of 2 (${eh} pixels high)"

click_in "Auto Playing Task" $((350 + 11)) $((392 + 10 - offset))   # Create a new playlist
wait_for_window "Create Playlist"
expect_inside "$(window_id "Create Playlist")" "Create Playlist"
xdotool key Escape
sleep 0.5
click_in "Auto Playing Task" $((326 + 11)) $((392 + 10 - offset))   # Select a file
file_dialog=
for _ in $(seq 30); do
  file_dialog=$(window_id "Select a file")
  [ -n "$file_dialog" ] && break
  sleep 0.1
done
if [ -n "$file_dialog" ]; then
  expect_inside "$file_dialog" "file dialog"
  xdotool key Escape
  sleep 0.5
else
  miss "no file dialog from the editor's folder button"
fi

# OK, scrolled into sight, saves the task and closes the editor.
click_in "Auto Playing Task" $((288 + 37)) $((432 + 12 - offset))
[ -z "$(window_id "Auto Playing Task")" ] || miss "OK, scrolled to, did not close the editor"

# A message box: the task file's write fails (a folder in its place) when a mark is switched.
rm -f "$work/autoplay.dat"
mkdir "$work/autoplay.dat"
click_in "CORVALA Playlist" $((11 + 8 + 8)) $((56 + 24 + 6))
box=
for _ in $(seq 50); do
  box=$(xdotool search --onlyvisible --name '^CORVALA$' 2>/dev/null | grep -vx "$main" | head -n1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -n "$box" ]; then
  expect_inside "$box" "message box"
  expect_close_only "$box" "message box"
  xdotool key Return
  sleep 0.5
else
  miss "no message box for a task file that cannot be written"
fi

# The main window answers again: W switches it to mini mode (680 x 60 at this scale).
xdotool windowfocus --sync "$main"
xdotool key w
for _ in $(seq 30); do
  [ "$("$window_probe" CORVALA | awk '{print $3, $4}')" = "680 60" ] && break
  sleep 0.1
done
[ "$("$window_probe" CORVALA | awk '{print $3, $4}')" = "680 60" ] || miss "the main window did not answer W after the dialogs"

summary
