#!/usr/bin/env bash
# Launches handed to a running player, as the companion hands them, under a
# private X server, sound server and session bus, with a fake logind on a
# private system bus:
#   - a launch while an earlier launch's shutdown notice counts down: the
#     notice closes, the new task plays on past the notice's end, and logind
#     is asked for nothing but the sleep lock;
#   - a launch to a player the user muted (Shift+F9), at the volume its slider
#     already shows: heard at that volume.
# Usage: relaunch_smoke.sh CORVALA SOUND_PROBE FAKE_LOGIND
set -euo pipefail
corvala=$1
sound_probe=$2
fake_logind=$3

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
show_more() { [ -s "$work/logind.log" ] && { echo "logind saw:"; sed 's/^/  /' "$work/logind.log"; }; }

copy_programs "$corvala" "$work/corvala"
# 0.25 of full scale: volume 100 peaks near 3200 of 32767, volume 200 near 6400.
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
cp "$work/tone.wav" "$work/other.wav"
printf '%s\r\n' "$work/other.wav" >"$work/other.m3u"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "no private session bus"
# No companion: the player's task page finds no user manager on this bus.
export XDG_CONFIG_HOME="$work/config"

bus="unix:path=$work/system-bus"
dbus-daemon --session --nofork --address="$bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/system-bus" ] && break; sleep 0.1; done
[ -S "$work/system-bus" ] || fail "the private system bus did not start"
"$fake_logind" "$bus" "$work/logind.log" >"$work/logind.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/logind.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/logind.out" || fail "the fake logind did not start"
export DBUS_SYSTEM_BUS_ADDRESS=$bus

# Loud ms of the next $1 s above $2 of 32767.
loud() { "$sound_probe" listen "$1" --threshold "$2" | awk '{print $2}'; }
hand_over() {
  (cd "$work" && ./corvala "$1") >>"$work/handed.log" 2>&1 || fail "the launch '$1' was not handed over"
  kill -0 "$player_pid" 2>/dev/null || fail "the running player ended"
}

# Standby after 0 minutes, with 6 s of notice.
(cd "$work" && exec ./corvala "0*2*6*100*0*$work/task.m3u") >"$work/player.log" 2>&1 &
player_pid=$!
expect_title "Auto Standby" 8 >/dev/null
echo "the earlier launch's shutdown notice counts down"
hand_over "10*-1*0*200*0*$work/other.m3u"
for _ in $(seq 30); do
  xdotool search --onlyvisible --name '^Auto Standby$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Auto Standby$' >/dev/null 2>&1 && fail "the new launch left the notice open"
echo "the new launch closed the notice"
expect_title "1. other" 5 >/dev/null
# Past the notice's 6 s: still playing, at the new task's volume.
sleep 6
over=$(loud 2 4500)
[ "$over" -gt 1500 ] || fail "the new task is not heard at its volume 200 after the notice's time ($over ms)"
kill -0 "$player_pid" 2>/dev/null || fail "the player ended: the earlier power action fired"
grep -qv "^Inhibit sleep\|^lock [0-9]* released$" "$work/logind.log" \
  && fail "logind was asked more than the sleep lock: $(cat "$work/logind.log")"
echo "the new task plays on past the notice's end; logind was asked for nothing but the sleep lock"

# Muted by the user, then a task at the volume the slider shows: heard.
window=$(xdotool search --onlyvisible --name '^1\. other$' | head -n1)
xdotool windowfocus --sync "$window"
xdotool key shift+F9
sleep 0.5
[ "$(loud 1 500)" -eq 0 ] || fail "Shift+F9 did not mute the player"
echo "muted with Shift+F9"
hand_over "10*-1*0*200*0*$work/task.m3u"
expect_title "1. tone" 5 >/dev/null
sleep 0.3
over=$(loud 2 4500)
[ "$over" -gt 1500 ] || fail "the task handed to a muted player is not heard at its volume 200 ($over ms)"
echo "the task handed to the muted player is heard at its volume"
summary
