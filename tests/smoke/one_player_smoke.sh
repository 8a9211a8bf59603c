#!/usr/bin/env bash
# One player a user, seen and heard, over what a desktop's life brings: the
# real player under a private X server, sound server and session bus, with a
# stand-in notification server.
#   - a task that plays while no display can be opened plays without a
#     window; its notification names the task that fell due (two tasks have
#     the same launch);
#   - a plain start once the display is there takes over: the same clip heard
#     on with at most about a second of silence, its window mapped and kept,
#     one player left, the old notification withdrawn and the new one naming
#     the same task;
#   - a second plain start leaves that one player, shown again (under a
#     window manager, after it was minimised);
#   - SIGTERM withdraws the notification; after SIGKILL the next player does;
#   - a windowless player ends when its task stops;
#   - a windowless task, then a launch with the display: heard, its window
#     mapped, one player;
#   - a task's stop still to come happens in the player that took over, and
#     the muted output it unmuted is muted again then.
# Usage: one_player_smoke.sh CORVALA SOUND_PROBE FAKE_NOTIFICATION_SERVER [--window-manager]
set -euo pipefail
corvala=$1
sound_probe=$2
fake_server=$3
window_manager=${4:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
show_more() {
  show_notices
  for log in "$work"/*.log; do echo "--- $log"; tail -n 8 "$log"; done
}
stop_more() { end_players; }

copy_programs "$corvala" "$work/corvala"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 300 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
launch="-1*-1*30*100*0*$work/task.m3u"
# A week day's and a weekend's alarm with the same music: the same launch.
{
  printf 'Enabled*07:00:00*EveryDay********%s*Week day\r\n' "$launch"
  printf 'Enabled*09:00:00*EveryDay********%s*Weekend\r\n' "$launch"
} >"$work/autoplay.dat"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "the session bus did not start"
export XDG_CONFIG_HOME="$work/config"
start_window_manager
start_notification_server "$fake_server"

players() { running "$work/corvala"; }
end_players() {
  for p in $(players); do kill -9 "$p" 2>/dev/null || true; done
  for _ in $(seq 50); do [ -z "$(players)" ] && return 0; sleep 0.1; done
}
expect_players() {
  local count
  for _ in $(seq 50); do
    count=$(players | wc -w)
    [ "$count" -eq "$1" ] && return 0
    sleep 0.1
  done
  fail "$count players run, not $1: $2"
}
expect_notice() {
  for _ in $(seq 100); do grep -q "$1" "$work/notices.log" 2>/dev/null && return 0; sleep 0.1; done
  fail "the notification server never saw: $1"
}
notices() { grep -c "$1" "$work/notices.log" 2>/dev/null || true; }
last_shown_id() { grep '^Notify ' "$work/notices.log" | tail -n1 | awk '{print $2}'; }
# Without a display, as with nobody logged in.
start_windowless() {
  (cd "$work" && unset DISPLAY && exec env CORVALA_TASK_TITLE=Weekend ./corvala "$1") >>"$work/windowless.log" 2>&1 &
}
# The title stays mapped, once per 0.1 s for $2 s.
expect_window_kept() {
  for _ in $(seq $(($2 * 10))); do
    xdotool search --onlyvisible --name "^${1//./\\.}\$" >/dev/null 2>&1 || fail "the window '$1' went away"
    sleep 0.1
  done
}

# A task with no display to open: heard, no window, its notification names it.
start_windowless "$launch"
expect_sound 3000 2000 "the task played without a window"
expect_players 1 "the windowless player"
xdotool search --onlyvisible --name '^1\. tone$' >/dev/null 2>&1 && fail "a window shows without a display"
expect_notice "^Notify 1 Weekend|"
echo "played without a window; the notification names the weekend task, not the first with its launch"

# The desktop is there now: a plain start takes over what plays.
(cd "$work" && ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!
heard=$("$sound_probe" listen 4 | awk '{print $2}')
[ "$heard" -ge 3000 ] || fail "only $heard of 4000 ms heard across the hand-over"
echo "heard $heard of 4000 ms across the hand-over"
expect_title "1. tone" 5 >/dev/null
expect_players 1 "the windowless player did not end after handing over"
kill -0 "$player_pid" 2>/dev/null || fail "the player that took over ended"
expect_window_kept "1. tone" 3
expect_sound 2000 1900 "the clip after the hand-over"
expect_notice "^CloseNotification 1$"
expect_notice "^Notify 2 Weekend|"
echo "the player with a window took over: one player, its window kept, its notification names the same task"

# A second plain start, as from a menu: the one player stays and shows.
if [ -n "$window_manager" ]; then
  xdotool windowminimize --sync "$(xdotool search --onlyvisible --name '^1\. tone$' | head -n1)"
  echo "the player minimised"
fi
(cd "$work" && timeout 10 ./corvala) >"$work/second.log" 2>&1 || fail "the second start did not end well"
expect_players 1 "the second start stayed"
expect_title "1. tone" 5 >/dev/null
expect_window_kept "1. tone" 2
echo "a second start left the one player, shown"

# SIGTERM, as at a logout: the notification goes with the player.
kill -TERM "$player_pid"
for _ in $(seq 50); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player_pid" 2>/dev/null && fail "the player did not end at SIGTERM"
expect_notice "^CloseNotification 2$"
echo "SIGTERM withdrew the notification"

# SIGKILL leaves it; the next player withdraws it.
(cd "$work" && exec ./corvala "$launch") >>"$work/player.log" 2>&1 &
player_pid=$!
expect_notice "^Notify 3 "
kill -9 "$player_pid"
sleep 0.5
[ "$(notices '^CloseNotification 3$')" -eq 0 ] || fail "a killed player withdrew its notification"
(cd "$work" && exec ./corvala) >>"$work/player.log" 2>&1 &
player_pid=$!
expect_notice "^CloseNotification 3$"
echo "the next player withdrew what a killed one left"
end_players

# A windowless player ends once its task stops (0 minutes: at the first check).
(cd "$work" && unset DISPLAY && exec env CORVALA_TEST_STOP_CHECK_MS=3000 ./corvala "0*-1*30*100*0*$work/task.m3u") \
  >>"$work/windowless.log" 2>&1 &
expect_sound 3000 1000 "the short windowless task"
expect_players 0 "the windowless player did not end after its task stopped"
echo "the windowless player ended when its task stopped"

# A windowless task, then a task with the display: heard, in a window.
start_windowless "$launch"
expect_sound 3000 2000 "the windowless task"
(cd "$work" && exec ./corvala "-1*-1*30*100*0*$work/task.m3u") >>"$work/player.log" 2>&1 &
player_pid=$!
expect_title "1. tone" 8 >/dev/null
expect_players 1 "the windowless player did not give way to the task with a window"
expect_window_kept "1. tone" 3
expect_sound 2000 1900 "the task with a window"
echo "the next task was heard in a window, one player"
end_players

# What remains of the task goes with it: its stop (0 minutes, at the first
# check) comes in the player that took over, and with it the muted output,
# unmuted for the task, is muted again.
pactl set-sink-mute @DEFAULT_SINK@ 1
(cd "$work" && unset DISPLAY && exec env CORVALA_TEST_STOP_CHECK_MS=6000 ./corvala "0*-1*30*100*0*$work/task.m3u") \
  >>"$work/windowless.log" 2>&1 &
expect_sound 2000 1000 "the windowless task with a stop"
(cd "$work" && exec env CORVALA_TEST_STOP_CHECK_MS=6000 ./corvala) >>"$work/player.log" 2>&1 &
player_pid=$!
expect_title "1. tone" 5 >/dev/null
expect_players 1 "the windowless player did not give way"
expect_title "No MP3 Playing..." 10 >/dev/null
[ "$("$sound_probe" listen 2 | awk '{print $2}')" -eq 0 ] || fail "the task still sounds after its stop"
kill -0 "$player_pid" 2>/dev/null || fail "the player with a window ended with the task"
for _ in $(seq 30); do [[ $(pactl get-sink-mute @DEFAULT_SINK@) == *yes* ]] && break; sleep 0.1; done
[[ $(pactl get-sink-mute @DEFAULT_SINK@) == *yes* ]] || fail "the output the task unmuted was not muted again at its stop"
echo "the task's stop came in the player that took over, which stays; the output is muted again"
summary
