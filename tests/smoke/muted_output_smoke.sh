#!/usr/bin/env bash
# A scheduled task rings through a muted or silent output. The real player
# runs under a private X server, a private sound server whose null sink stands
# for the desktop's output, and a stand-in notification server on a private
# session bus. The sink's monitor carries what the sink lets through (checked
# first: a muted sink's monitor, or one at 0 %, is silent), so what it records
# is what a user would hear.
#   - the sink muted: while the task plays it is unmuted, at its own volume,
#     the task is heard and its notification says so; after the task's stop
#     it is muted again;
#   - the sink at 0 %, a launch handed to the running player: raised to 30 %
#     and heard; back at 0 % after;
#   - [play] unmute=0 in auto.ini: the muted sink stays muted, nothing is heard.
# Usage: muted_output_smoke.sh CORVALA SOUND_PROBE FAKE_NOTIFICATION_SERVER
set -euo pipefail
corvala=$1
sound_probe=$2
fake_server=$3

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
show_more() {
  show_notices
  [ -s "$work/handed.log" ] && { echo "the handing copies wrote:"; sed 's/^/  /' "$work/handed.log"; }
  echo "the sink: $(sink_state)"
}

copy_programs "$corvala" "$work/corvala"
# Near full scale: at 30 % of the sink (about -31 dB) it still peaks near 600 of 32767.
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -1
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
launch="0*-1*0*200*0*$work/task.m3u"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "the session bus did not start"
# No companion on this bus; what the player would write for one stays here.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
start_notification_server "$fake_server"

sink=corvala_out
# "muted yes|no" and the volume of each channel: "muted yes 100% 100%".
sink_state() {
  echo "muted $(pactl get-sink-mute "$sink" | awk '{print $2}')" \
    $(pactl get-sink-volume "$sink" | grep -o '[0-9]*%')
}
set_sink() {
  pactl set-sink-mute "$sink" "$1" && pactl set-sink-volume "$sink" "$2" || fail "cannot set the sink"
  [ "$(sink_state)" = "muted $([ "$1" = 1 ] && echo yes || echo no) $2 $2" ] || fail "the sink is $(sink_state)"
}
# Loud ms of the next $1 s above $2 of 32767.
loud() { "$sound_probe" listen "$1" --threshold "$2" | awk '{print $2}'; }
# The sink is in state $1 at each of $2 looks, 0.5 s apart.
expect_sink_stays() {
  for _ in $(seq "$2"); do
    [ "$(sink_state)" = "$1" ] || fail "the sink is $(sink_state), not $1, $3"
    sleep 0.5
  done
  echo "the sink stays $1 $3"
}
# While the task plays, the sink is $1 at each of three looks, and the task is
# heard (above $2) in the 3 s between them, but for its first moments.
expect_heard_through() {
  local heard=0
  for look in 1 2 3; do
    [ "$(sink_state)" = "$1" ] || fail "the sink is $(sink_state), not $1, while the task plays"
    [ "$look" -eq 3 ] || heard=$((heard + $("$sound_probe" listen 1.5 --threshold "$2" | awk '{print $2}')))
  done
  [ "$heard" -ge 2400 ] || fail "only $heard of 3000 ms heard while the task plays on the sink $1"
  echo "the task is heard ($heard of 3000 ms), the sink $1"
}
# After the task's stop the sink comes back to $1 (within 2 s) and stays.
expect_put_back() {
  expect_title "No MP3 Playing..." 15 >/dev/null
  for _ in $(seq 20); do [ "$(sink_state)" = "$1" ] && break; sleep 0.1; done
  expect_sink_stays "$1" 4 "after the task's stop"
}
expect_notice() {
  for _ in $(seq 100); do grep -qxF "$1" "$work/notices.log" && return 0; sleep 0.1; done
  fail "the notification server never saw: $1"
}
hand_over() {
  (cd "$work" && ./corvala "$1") >>"$work/handed.log" 2>&1 || fail "the launch '$1' was not handed over"
  kill -0 "$player_pid" 2>/dev/null || fail "the running player ended"
}

# The probe hears what the user would: nothing through a muted sink or one at 0 %.
paplay "$work/tone.wav" &
pids+=($!)
for _ in $(seq 10); do [ "$(loud 1 100)" -ge 900 ] && break; done
[ "$(loud 1 100)" -ge 900 ] || fail "the probe does not hear a stream on the sink"
set_sink 1 100%
[ "$(loud 1 100)" -eq 0 ] || fail "the probe hears a muted sink"
set_sink 0 0%
[ "$(loud 1 100)" -eq 0 ] || fail "the probe hears a sink at 0 %"
kill "${pids[-1]}"
echo "the sink's monitor is silent while the sink is muted or at 0 %"

# Muted, at 100 %: unmuted for the task only.
set_sink 1 100%
export CORVALA_TEST_STOP_CHECK_MS=9000
(cd "$work" && exec ./corvala "$launch") >"$work/player.log" 2>&1 &
player_pid=$!
expect_title "1. tone" 10 >/dev/null
expect_heard_through "muted no 100% 100%" 4500
expect_notice "Notify 1 Scheduled task|The scheduled task plays. The sound output was unmuted for it.|stop=Stop,snooze=Snooze|0"
expect_put_back "muted yes 100% 100%"
grep -qF 'corvala: the sound output "corvala_out" was muted at 100 %: now at 100 % for the scheduled task' \
  "$work/player.log" || fail "the unmuting was not logged"
grep -qF 'corvala: the sound output "corvala_out" is put back as it was, muted at 100 %' "$work/player.log" \
  || fail "the putting back was not logged"

# At 0 %, a launch handed to the running player: 30 % for the task.
set_sink 0 0%
hand_over "$launch"
expect_title "1. tone" 10 >/dev/null
expect_heard_through "muted no 30% 30%" 150
expect_notice "Notify 2 Scheduled task|The scheduled task plays. The sound output was turned up for it.|stop=Stop,snooze=Snooze|0"
expect_put_back "muted no 0% 0%"

# Turned off in auto.ini, read at the launch: the muted sink stays muted and nothing is heard.
awk -v key=$'unmute=0\r' '{ print } /^\[play\]\r?$/ && !done { print key; done = 1 }
  END { if (!done) printf "[play]\r\n%s\n", key }' "$work/auto.ini" >"$work/auto.ini.new"
mv "$work/auto.ini.new" "$work/auto.ini"
set_sink 1 100%
hand_over "$launch"
expect_title "1. tone" 10 >/dev/null
expect_notice "Notify 3 Scheduled task|The scheduled task plays.|stop=Stop,snooze=Snooze|0"
heard=$(loud 2 100)
[ "$heard" -eq 0 ] || fail "$heard ms heard through the muted sink with unmute=0"
expect_sink_stays "muted yes 100% 100%" 2 "with unmute=0"
[ "$(grep -c 'corvala: the sound output' "$work/player.log")" -eq 4 ] \
  || fail "the sound output was touched with unmute=0: $(grep 'corvala: the sound output' "$work/player.log")"
summary
