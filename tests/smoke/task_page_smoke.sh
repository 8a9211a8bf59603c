#!/usr/bin/env bash
# Starts the real player beside an autoplay.dat of three tasks under a private
# X server (with openbox when asked). The main window's "Auto Play" box shows
# the task page: the
# rows show the titles (one, then two alike) and the marks (ticked, not,
# ticked) steadily for 2 s; Space on each row in turn switches it, and each
# switch turns exactly its own line of the file over.
# Usage: task_page_smoke.sh CORVALA X_WINDOW_PROBE [--window-manager]
set -euo pipefail
corvala=$1
window_probe=$2
window_manager=${3:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
lines=(
  'Enabled*07:30:00*EveryDay********60*0*30*120*5**Beta'
  'Disabled*19:05:00**Mon****Fri***-1*-1*30*100*0**Alpha'
  'Enabled*06:00:00*2027-1-5********30*-1*30*90*2**Alpha'
)
printf '%s\r\n' "${lines[@]}" >"$work/autoplay.dat"

start_private_x "$work" || fail "Xvfb did not start"
start_window_manager
(cd "$work" && exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

wait_for_window CORVALA
# The "Auto Play" box at 230,12 on the face, 10 x 10.
xdotool mousemove $((x + 235)) $((y + 17)) click 1
wait_for_window "CORVALA Playlist"
list_x=$x list_y=$y
echo "the playlist window shows at $list_x,$list_y"

# The task list's rows, 14 px apart in this style, in window coordinates: the
# check mark at the left, the title after it. The first row is the current one
# and is drawn so, so the titles alike are the other two.
list_top=$((56 + 24 + 3))
mark_area() { echo "22 $((list_top + 14 * $1)) 12 10"; }
title_area() { echo "40 $((list_top + 14 * $1)) 180 10"; }
hash_of() { "$window_probe" --pixels "CORVALA Playlist" $1 2>/dev/null || echo none; }

# Each reading of the rows, then the same over 2 s.
rows() {
  local row out=
  for row in 0 1 2 3; do out+="$(hash_of "$(mark_area $row)") $(hash_of "$(title_area $row)") "; done
  echo "$out"
}
first=$(rows)
for _ in 1 2 3 4; do
  sleep 0.5
  [ "$(rows)" = "$first" ] || miss "the task page's rows changed while nothing happened"
done
read -r mark0 title0 mark1 title1 mark2 title2 _ title3 <<<"$first"
[ "$title1" = "$title2" ] || miss "the two tasks titled Alpha do not look alike"
[ "$title0" != "$title1" ] || miss "Alpha and Beta look alike"
[ "$title2" != "$title3" ] || miss "the third task's title does not show (its row looks empty)"
[ "$mark0" = "$mark2" ] || miss "the two enabled tasks' marks differ"
[ "$mark0" != "$mark1" ] || miss "the disabled task's mark looks as the enabled ones'"

# Space switches the current row; Down moves on. Each line of the file turns over alone.
xdotool mousemove $((list_x + 11 + 100)) $((list_y + list_top + 4)) click 1
# Away again, so that no row is drawn under the pointer.
xdotool mousemove 0 0
sleep 0.3
flipped=(
  'Disabled*07:30:00*EveryDay********60*0*30*120*5**Beta'
  'Enabled*19:05:00**Mon****Fri***-1*-1*30*100*0**Alpha'
  'Disabled*06:00:00*2027-1-5********30*-1*30*90*2**Alpha'
)
for row in 0 1 2; do
  [ "$row" -gt 0 ] && xdotool key Down
  xdotool key space
  want=("${lines[@]}")
  for ((i = 0; i <= row; i++)); do want[$i]=${flipped[$i]}; done
  for _ in $(seq 20); do
    [ "$(tr -d '\r' <"$work/autoplay.dat")" = "$(printf '%s\n' "${want[@]}")" ] && break
    sleep 0.1
  done
  if [ "$(tr -d '\r' <"$work/autoplay.dat")" = "$(printf '%s\n' "${want[@]}")" ]; then
    echo "row $row switched: its line turned over"
  else
    miss "after switching row $row the file holds:"
    sed 's/^/  /' "$work/autoplay.dat"
  fi
done
[ "$(hash_of "$(mark_area 0)")" = "$mark1" ] || miss "the first task's mark does not show it switched off"
summary
