#!/usr/bin/env bash
# The notification of a playing scheduled task, end to end: the real player
# under a private X server and a private sound server, with a stand-in
# notification server on a private session bus. The task's launch plays and
# its notification shows the task's title with Stop and Snooze; Snooze gives
# silence, and after the snooze minute (10 s here) the same launch is heard again with its
# notification; Stop gives silence and the notification is withdrawn; a launch
# that stops by itself withdraws its notification too.
# Usage: notification_smoke.sh CORVALA SOUND_PROBE FAKE_NOTIFICATION_SERVER
set -euo pipefail
corvala=$1
sound_probe=$2
fake_server=$3

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
show_more() { show_notices; }

copy_programs "$corvala" "$work/corvala"
mkdir "$work/lists"
sox -n -r 44100 -c 2 "$work/lists/tone.wav" synth 200 sine 440 gain -12
printf 'tone.wav\r\n' >"$work/lists/task.m3u"
launch="-1*-1*30*150*0*$work/lists/task.m3u"
{
  printf 'Enabled*07:30:00*EveryDay********-1*-1*30*150*0*%s*Wake up\r\n' "$work/lists/task.m3u"
  printf 'Enabled*21:00:00*EveryDay********0*-1*30*150*0*%s*Short one\r\n' "$work/lists/task.m3u"
} >"$work/autoplay.dat"
printf '[notify]\r\nsnooze=1\r\n' >"$work/auto.ini"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "the session bus did not start"
start_notification_server "$fake_server"

playing_notice="Wake up|The scheduled task plays.|stop=Stop,snooze=Snooze|0"
short_notice="Short one|The scheduled task plays.|stop=Stop,snooze=Snooze|0"
expect_notice() {
  for _ in $(seq 100); do grep -qxF "$1" "$work/notices.log" && return 0; sleep 0.1; done
  fail "the notification server never saw: $1"
}
invoke() {
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.corvala.test.Notifications.Invoke "uint32:$1" "string:$2" >/dev/null || fail "cannot invoke $2"
}
expect_silence() {
  local heard
  heard=$("$sound_probe" listen "$1" | awk '{print $2}')
  [ "$heard" -eq 0 ] || fail "$heard ms heard $2"
  echo "silent for $1 s $2"
}

export CORVALA_TEST_STOP_CHECK_MS=4000
# A snooze minute of 10 s: the test waits for the snooze, not for a real minute.
export CORVALA_TEST_SNOOZE_MINUTE_MS=10000
(cd "$work" && exec ./corvala "$launch") >"$work/player.log" 2>&1 &
player_pid=$!
expect_title "1. tone" 10 >/dev/null
expect_sound 2000 1500 "the task"
expect_notice "Notify 1 $playing_notice"
echo "the task plays, its notification shows its title with Stop and Snooze"

invoke 1 snooze
snoozed=$(date +%s)
expect_title "No MP3 Playing..." 5 >/dev/null
expect_notice "CloseNotification 1"
expect_silence 5 "after Snooze"
expect_title "1. tone" 20 >/dev/null
back=$(($(date +%s) - snoozed))
# Counted from after the Snooze's call: a second may go to the call itself.
[ "$back" -ge 9 ] || fail "the snoozed task came back after $back s, before its minute"
expect_sound 2000 1500 "the task again after its snooze"
expect_notice "Notify 2 $playing_notice"
echo "the snoozed task is heard again $back s after Snooze, with its notification"

invoke 2 stop
expect_title "No MP3 Playing..." 5 >/dev/null
expect_notice "CloseNotification 2"
expect_silence 3 "after Stop"
kill -0 "$player_pid" 2>/dev/null || fail "the player ended at Stop"

# A launch handed to the running player that stops by itself after its check.
(cd "$work" && ./corvala "0*-1*30*150*0*$work/lists/task.m3u") >"$work/second.log" 2>&1
expect_title "1. tone" 10 >/dev/null
expect_notice "Notify 3 $short_notice"
expect_title "No MP3 Playing..." 15 >/dev/null
expect_notice "CloseNotification 3"
echo "a launch that stops by itself withdraws its notification"
summary
