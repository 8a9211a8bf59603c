#!/usr/bin/env bash
# A task snoozed while the player has no window comes back in a window once
# the desktop has a display: the real player under a private X server, sound
# server and session bus, a stand-in notification server and a stand-in user
# manager, whose Environment names no display at the task's start and the X
# server's at the snooze's end (as after a login).
# Usage: snooze_return_smoke.sh CORVALA SOUND_PROBE FAKE_NOTIFICATION_SERVER FAKE_SYSTEMD
set -euo pipefail
corvala=$1
sound_probe=$2
fake_server=$3
fake_systemd=$4

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
show_more() {
  show_notices
  [ -s "$work/manager.log" ] && { echo "the user manager was asked:"; sed 's/^/  /' "$work/manager.log"; }
  return 0
}
players() { running "$work/corvala"; }
stop_more() { for p in $(players); do kill -9 "$p" 2>/dev/null || true; done; }

copy_programs "$corvala" "$work/corvala"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 300 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
printf '[notify]\r\nsnooze=1\r\n' >"$work/auto.ini"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "the session bus did not start"
export XDG_CONFIG_HOME="$work/config"
start_notification_server "$fake_server"
printf 'PATH=/usr/bin:/bin\n' >"$work/manager.env"
"$fake_systemd" "$DBUS_SESSION_BUS_ADDRESS" "$work/manager.log" --environment-file "$work/manager.env" \
  >"$work/manager.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/manager.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/manager.out" || fail "the stand-in user manager did not start"

# A snooze minute of 10 s: room for the login below, and no real minute to sit out.
(cd "$work" && unset DISPLAY && exec env CORVALA_TASK_TITLE=Weekend CORVALA_TEST_SNOOZE_MINUTE_MS=10000 \
  ./corvala "-1*-1*30*100*0*$work/task.m3u") \
  >"$work/player.log" 2>&1 &
player_pid=$!
expect_sound 3000 2000 "the task without a window"
for _ in $(seq 50); do grep -q '^Notify 1 Weekend|' "$work/notices.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^Notify 1 Weekend|' "$work/notices.log" || fail "no notification for the task"
dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
  org.corvala.test.Notifications.Invoke uint32:1 string:snooze >/dev/null || fail "cannot choose Snooze"
sleep 1
[ "$("$sound_probe" listen 2 | awk '{print $2}')" -eq 0 ] || fail "the task still sounds after Snooze"
kill -0 "$player_pid" 2>/dev/null || fail "the windowless player ended while its snooze waits"
echo "snoozed: silent, the windowless player waits"

# The user logs in meanwhile.
printf 'PATH=/usr/bin:/bin\nDISPLAY=%s\n' "$DISPLAY" >"$work/manager.env"
expect_title "1. tone" 75 >/dev/null
expect_sound 3000 2000 "the snoozed task back"
for _ in $(seq 50); do [ "$(players | wc -w)" -eq 1 ] && break; sleep 0.1; done
[ "$(players | wc -w)" -eq 1 ] || fail "$(players | wc -w) players run after the snoozed task came back"
kill -0 "$player_pid" 2>/dev/null && fail "the windowless player did not give way"
grep -q '^Notify 2 Weekend|' "$work/notices.log" || fail "the snoozed task's notification does not name it"
echo "the snoozed task came back in a window, one player, its notification naming it"
summary
