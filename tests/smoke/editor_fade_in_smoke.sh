#!/usr/bin/env bash
# The task editor's TEST with a fade-in, heard on a private sound server: the
# real player, on its task page, opens "Auto Playing Task" from "Add New",
# sets a 1-minute fade-in to the full volume and presses TEST. The tone is
# silent until the ramp's first step 10 s later, then soft, and louder after
# the second step.
# Usage: editor_fade_in_smoke.sh CORVALA X_WINDOW_PROBE SOUND_PROBE
set -euo pipefail
corvala=$1
window_probe=$2
sound_probe=$3

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -6
printf '%s\r\n' "$work/tone.wav" >"$work/default.m3u"
start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
(cd "$work" && exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!

click_at() { xdotool mousemove $((x + $1)) $((y + $2)) click 1; sleep 0.3; }

wait_for_window CORVALA
click_at 235 17                      # the "Auto Play" box
wait_for_window "CORVALA Playlist"
click_at $((11 + 240 + 26)) $((56 + 24 + 12))   # "Add New" on the task page
wait_for_window "Auto Playing Task"
click_at 177 362                     # the volume slider, then its end: 200
xdotool key End
click_at 245 330                     # the fade-in minutes
xdotool key ctrl+a type 1
click_at 339 362                     # TEST
started=$(date +%s%N)
since() { echo $((($(date +%s%N) - started) / 1000000)); }
until_ms() { local wait=$(($1 - $(since))); [ "$wait" -le 0 ] || sleep "$(awk "BEGIN {print $wait / 1000}")"; }

# Loud samples in the next $1 s at threshold $2 (of 32767).
loud() { "$sound_probe" listen "$1" --threshold "$2" | awk '{print $2}'; }
# The tone peaks near 16400; the steps of 33 and 66 of 200 bring it near 2700 and 5400.
check() {
  local from=$1 seconds=$2 threshold=$3 want=$4 what=$5 heard
  until_ms "$from"
  heard=$(loud "$seconds" "$threshold")
  if { [ "$want" = silent ] && [ "$heard" -le 100 ]; } || { [ "$want" = loud ] && [ "$heard" -ge $((seconds * 800)) ]; }; then
    echo "$what: $heard of $((seconds * 1000)) ms above $threshold"
  else
    miss "$what: $heard of $((seconds * 1000)) ms above $threshold, expected $want"
  fi
}
check 1000 7 300 silent "before the first step"
check 11500 3 300 loud "after the first step"
check 15000 3 4000 silent "after the first step, softly"
check 21500 3 4000 loud "after the second step"
summary
