#!/usr/bin/env bash
# A scheduled task that ends in a power action, end to end: the real player
# under a private X server (with openbox when asked) and a private sound
# server, with a fake logind on a private bus that the player takes for the
# system bus. `corvala "0*2*2*100*0*task.m3u"` plays the task's one clip while
# it holds a sleep lock, shows the shutdown dialog after its countdown, lets
# the lock go, calls Suspend on the fake once and ends. The same launch with
# the dialog's Cancel pressed calls nothing and plays on, the lock held; its
# dialog stays as it is while it counts, above other windows.
# Usage: power_smoke.sh CORVALA SOUND_PROBE X_WINDOW_PROBE FAKE_LOGIND [--window-manager]
set -euo pipefail
corvala=$1
sound_probe=$2
window_probe=$3
fake_logind=$4
window_manager=${5:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"
show_more() { [ -s "$work/logind.log" ] && { echo "logind saw:"; sed 's/^/  /' "$work/logind.log"; }; }

copy_programs "$corvala" "$work/corvala"
mkdir "$work/lists"
sox -n -r 44100 -c 2 "$work/lists/tone.wav" synth 30 sine 440 gain -12 pad 0 1
printf 'tone.wav\r\n' >"$work/lists/task.m3u"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_window_manager

# The system bus of this run: a private daemon with the fake logind on it.
bus="unix:path=$work/system-bus"
dbus-daemon --session --nofork --address="$bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/system-bus" ] && break; sleep 0.1; done
[ -S "$work/system-bus" ] || fail "the private bus did not start"
"$fake_logind" "$bus" "$work/logind.log" >"$work/logind.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/logind.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/logind.out" || fail "the fake logind did not start"
export DBUS_SYSTEM_BUS_ADDRESS=$bus

start_launch() {
  : >"$work/logind.log"
  (cd "$work" && exec ./corvala "$1") >"$work/player.log" 2>&1 &
  player_pid=$!
}

lock_line="Inhibit sleep Corvala Playing the scheduled task of task.m3u block"

# The countdown of 0 minutes fires on its first tick; two seconds' notice.
start_launch "0*2*2*100*0*$work/lists/task.m3u"
expect_title "1. tone" 5 >/dev/null
expect_sound 1000 500 "the task's clip"
expect_title "Auto Standby" 5 >/dev/null
echo "the shutdown dialog came up"
for _ in $(seq 100); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player_pid" 2>/dev/null && fail "the player did not end after the power action"
wait "$player_pid" || fail "the player ended with a failure"
player_pid=
sleep 0.2   # the fake writes its log every 20 ms
expected=$(printf '%s\n' "$lock_line" "lock 0 released" "CanSuspend" "Suspend false")
[ "$(cat "$work/logind.log")" = "$expected" ] || fail "logind was not asked as expected"
echo "the lock was held while the task played and let go before the one Suspend; the player ended"

# Cancel: nothing is called, the clip plays on, the lock stays held.
start_launch "0*2*30*100*0*$work/lists/task.m3u"
expect_title "1. tone" 5 >/dev/null
dialog=$(expect_title "Auto Standby" 5)
# Each second's repaint puts it back on top; the window must not move or flicker for it.
watched=$("$window_probe" --watch "Auto Standby" 2)
[ "$(wc -l <<<"$watched")" -eq 1 ] || fail "the dialog did not stay as it was while counting: $watched"
read -r _ _ width height _ above _ _ <<<"$watched"
[ "$width $height" = "302 63" ] || fail "the dialog is ${width}x$height, not 302x63"
# Made on top, it carries the state from its first showing, with a window manager or without.
[ "$above" = 1 ] || fail "the dialog is not marked to stay above other windows"
echo "the dialog stays 302x63, steady and above other windows while it counts"
xdotool mousemove --window "$dialog" 200 43 click 1
for _ in $(seq 30); do
  xdotool search --onlyvisible --name '^Auto Standby$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Auto Standby$' >/dev/null 2>&1 && fail "Cancel did not close the dialog"
expect_sound 3000 2500 "the clip after Cancel"
kill -0 "$player_pid" 2>/dev/null || fail "the player ended after Cancel"
[ "$(cat "$work/logind.log")" = "$lock_line" ] || fail "logind was asked more than the lock after Cancel"
echo "Cancel closed the dialog; the clip plays on, the lock held, nothing else asked of logind"
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
player_pid=
sleep 0.2
grep -qxE "lock [0-9]+ released" "$work/logind.log" || fail "the lock outlived the player"
summary
