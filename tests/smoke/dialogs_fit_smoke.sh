#!/usr/bin/env bash
# Starts the real player at a scale of 2 on a private 1024 x 768 X server
# (with openbox when asked; with --panel under openbox at a scale of 1.5 above
# a 60-pixel bottom panel), where the task editor's design size does not fit.
# Each dialog (the task editor, Create Playlist, a file dialog, a message box)
# lies wholly inside the screen, its frame too, for 2 s; the editor scrolls to
# its OK, which closes it. Under openbox the editor and the message
# box ask for the close button only, are transient and modal, and the editor
# minimised by the window manager comes back with the playlist window, so that
# the main window answers its keys once it is closed.
# Usage: dialogs_fit_smoke.sh CORVALA X_WINDOW_PROBE [--window-manager | --panel]
set -euo pipefail
corvala=$1
window_probe=$2
window_manager=${3:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/smoke-common.sh"

# The scale as a fraction, and the bottom of the area the windows may take.
scale_num=2 scale_den=1 bottom_limit=768
if [ "$window_manager" = --panel ]; then
  window_manager=--window-manager
  scale_num=3 scale_den=2 bottom_limit=708
fi
scaled() { echo $(($1 * scale_num / scale_den)); }

copy_programs "$corvala" "$work/corvala"
printf 'Enabled*07:30:00*EveryDay********60*0*30*120*5**Wake up\r\n' >"$work/autoplay.dat"
: >"$work/default.m3u"
start_private_x "$work" || fail "Xvfb did not start"
start_window_manager
if [ "$bottom_limit" -lt 768 ]; then
  # A panel along the bottom, as a desktop's: openbox keeps windows above it.
  xmessage -name corvala-test-panel -geometry 1024x60+0+708 " " >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do panel=$(xdotool search --classname corvala-test-panel 2>/dev/null | head -n1 || true); [ -n "$panel" ] && break; sleep 0.1; done
  [ -n "${panel:-}" ] || fail "the panel did not show"
  xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0,0,0,60,0,0,0,0,0,0,0,1023"
  for _ in $(seq 50); do xprop -root _NET_WORKAREA | grep -q "= 0, 0, 1024, 708" && break; sleep 0.1; done
  xprop -root _NET_WORKAREA | grep -q "= 0, 0, 1024, 708" || fail "openbox did not keep the panel's strip: $(xprop -root _NET_WORKAREA)"
  echo "a 60-pixel panel along the bottom"
fi
(cd "$work" && QT_SCALE_FACTOR=$(awk "BEGIN {print $scale_num / $scale_den}") exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

# Clicks at design coordinates inside the window titled $1.
click_in() {
  local wx wy
  read -r wx wy _ < <("$window_probe" "$1")
  xdotool mousemove $((wx + $(scaled "$2"))) $((wy + $(scaled "$3"))) click 1
  sleep "${4:-1}"
}
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true; }

# The window $1 (an id), its frame included, inside the area in each reading for 2 s.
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
       || [ $((Y + HEIGHT + bottom)) -gt "$bottom_limit" ]; then
      miss "$what: at $X,$Y ${WIDTH}x$HEIGHT with a frame of $left,$right,$top,$bottom, partly off the 1024 x $bottom_limit area"
      return 0
    fi
    sleep 0.2
  done
  echo "$what: at $X,$Y ${WIDTH}x$HEIGHT with a frame of $left,$right,$top,$bottom, inside the area for 2 s"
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
xdotool mousemove $((ex + $(scaled 4))) $((ey + $(scaled 200)))
for _ in $(seq 15); do xdotool click 5; done
sleep 0.5
read -r _ _ _ eh _ < <("$window_probe" "Auto Playing Task")
offset=$((466 - eh * scale_den / scale_num))
[ "$offset" -gt 0 ] || miss "the editor is not shrunk to fit (${eh} pixels high)"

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

# The main window answers again: W switches it to mini mode, a lower window.
normal=$("$window_probe" CORVALA | awk '{print $4}')
xdotool windowfocus --sync "$main"
xdotool key w
for _ in $(seq 30); do
  [ "$("$window_probe" CORVALA | awk '{print $4}')" -lt "$normal" ] && break
  sleep 0.1
done
[ "$("$window_probe" CORVALA | awk '{print $4}')" -lt "$normal" ] \
  || miss "the main window did not answer W after the dialogs: $("$window_probe" CORVALA)"

summary
