#!/usr/bin/env bash
# The real player under a private X server (with openbox when asked), driven
# by keys alone: Shift+F10 opens the main window's menu, Down and Enter pick
# "Auto Play (P)", Tab reaches Add New, Enter opens the editor; a title is
# typed, Shift+Tab reaches Enabled, Space clears it, Tab twice reaches OK and
# Enter stores the task. A second editor is left with Escape, a third stored
# with Enter in its title field. The menu key opens the menu as Shift+F10 does,
# and its Switch Mode changes the main window's size.
# Usage: keyboard_smoke.sh CORVALA X_WINDOW_PROBE [--window-manager]
set -euo pipefail
corvala=$1
window_probe=$2
window_manager=${3:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
printf '%s\r\n' 'Enabled*07:30:00*EveryDay********60*0*30*120*5**Beta' >"$work/autoplay.dat"

start_private_x "$work" || fail "Xvfb did not start"
start_window_manager
(cd "$work" && exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

wait_for_window CORVALA
main=$(expect_title CORVALA 10)
# Only the keyboard's focus is given to the window, as a desktop gives it at start.
if [ -n "$window_manager" ]; then xdotool windowactivate --sync "$main"; else xdotool windowfocus --sync "$main"; fi
sleep 0.5

keys() { xdotool key --delay 80 "$@"; sleep 0.4; }
lines() { tr -d '\r' <"$work/autoplay.dat"; }
wait_lines() {
  for _ in $(seq 30); do [ "$(lines | wc -l)" -eq "$1" ] && return 0; sleep 0.1; done
  return 1
}
size_of() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p'; }

# Open Files, Control, MP3 List, Auto Play (P).
# The playlist window is hidden until a command shows it.
keys shift+F10
keys Down Down Down Down Return
wait_for_window "CORVALA Playlist"
echo "Shift+F10 and Auto Play (P) showed the task page"
# The task list has the keyboard; Tab moves on to Add New.
keys Tab Return
expect_title "Auto Playing Task" 10 >/dev/null
keys ctrl+a
xdotool type --delay 60 "Keys only"
keys shift+Tab shift+Tab shift+Tab space Tab Tab Return
if wait_lines 2; then
  last=$(lines | tail -n1)
  case "$last" in
    Disabled*'*Keys only') echo "Enter on OK stored the task with Enabled cleared" ;;
    *) miss "the stored line is not the one typed: $last" ;;
  esac
else
  miss "Enter on OK stored nothing"
fi
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Auto Playing Task$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^Auto Playing Task$' >/dev/null 2>&1 && miss "the editor stayed open after OK"

# Escape is Cancel: nothing stored.
wait_for_window "CORVALA Playlist"
keys Return
expect_title "Auto Playing Task" 10 >/dev/null
keys Escape
sleep 1
xdotool search --onlyvisible --name '^Auto Playing Task$' >/dev/null 2>&1 && miss "Escape left the editor open"
[ "$(lines | wc -l)" -eq 2 ] || miss "Escape stored a task"

# Enter in the title field presses OK, the default button.
keys Return
expect_title "Auto Playing Task" 10 >/dev/null
keys ctrl+a
xdotool type --delay 60 "By Enter"
keys Return
if wait_lines 3; then
  case "$(lines | tail -n1)" in
    Enabled*'*By Enter') echo "Enter in the title stored the task" ;;
    *) miss "the third line is not the one typed: $(lines | tail -n1)" ;;
  esac
else
  miss "Enter in the title field stored nothing"
fi

# The menu key on the main window opens the menu too: its "Switch Mode",
# six items down, changes the window's size.
if [ -n "$window_manager" ]; then xdotool windowactivate --sync "$main"; else xdotool windowfocus --sync "$main"; fi
sleep 0.3
before=$(size_of)
keys Menu
keys Down Down Down Down Down Down Return
sleep 0.5
after=$(size_of)
if [ "$after" != "$before" ]; then echo "the menu key's Switch Mode made the window $after"; else miss "the menu key did not reach Switch Mode ($before stays)"; fi
summary
