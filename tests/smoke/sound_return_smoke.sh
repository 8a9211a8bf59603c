#!/usr/bin/env bash
# The sound server ended while a scheduled task plays, and started again on
# the same socket: the real player is heard again within 5 s of its return,
# twice over (a short absence, then one long enough for the retries to reach
# their longest wait). Then a launch that comes while the server is not up yet,
# as at a login, and a server that comes up 2 s later: heard within 5 s of it.
# Each window of 5 s starts when the server takes clients again, so a loaded
# machine that is slow to start the server does not fail the test.
# Usage: sound_return_smoke.sh CORVALA SOUND_PROBE [pulseaudio|pipewire]
set -euo pipefail
corvala=$1
sound_probe=$2
kind=${3:-pulseaudio}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"

skip() {
  echo "SKIP: $*"
  echo "0 passed, 0 failed, 1 skipped"
  exit 77
}
if [ "$kind" = pipewire ]; then
  missing=$(private_pipewire_missing | paste -sd "," -)
  [ -z "$missing" ] || skip "no private PipeWire: $missing"
fi

copy_programs "$corvala" "$work/corvala"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 120 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"

start_private_x "$work" || fail "Xvfb did not start"
if ! start_private_sound "$work" "$kind"; then
  [ "$kind" = pipewire ] && skip "the private PipeWire with WirePlumber and pipewire-pulse did not start here"
  fail "the sound server did not start"
fi
echo "on a private $kind server"

# No stop: the task plays until the test ends it.
start_launch() {
  (cd "$work" && exec ./corvala "-1*-1*0*200*0*$work/task.m3u") >"$work/player.log" 2>&1 &
  player_pid=$!
}

# Some sound within the 5 s that follow the server's return.
expect_heard_within_5s() {
  local heard
  heard=$("$sound_probe" listen 5 | awk '{print $2}')
  [ "$heard" -ge 100 ] || fail "nothing heard within 5 s of the server's return ($1)"
  echo "heard $heard of the 5000 ms after the server's return ($1)"
}

expect_logged() {
  for _ in $(seq 50); do grep -q "$1" "$work/player.log" && return 0; sleep 0.1; done
  fail "the player did not log '$1'"
}

server_away() {
  end_private_sound
  sleep "$1"
  kill -0 "$player_pid" 2>/dev/null || fail "the player ended while the server was away"
  run_private_sound || fail "the sound server did not start again"
}

start_launch
expect_sound 3000 2000 "the task, before the server ends"
for away in 2 6; do
  server_away "$away"
  expect_heard_within_5s "away for $away s"
  expect_sound 2000 1900 "the task plays on"
done
lost=$(grep -c "corvala: no sound output" "$work/player.log" || true)
back=$(grep -c "corvala: the sound output is back" "$work/player.log" || true)
[ "$lost" -eq 2 ] && [ "$back" -eq 2 ] || fail "logged $lost losses and $back returns, not one line of each per absence"
grep "corvala: the sound output is back" "$work/player.log" | head -n1
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true

end_private_sound
start_launch
sleep 2
expect_logged "corvala: no sound output"
run_private_sound || fail "the sound server did not start"
expect_heard_within_5s "a launch before the server was up"
expect_sound 2000 1900 "the task plays on"
expect_logged "corvala: the sound output is back"
summary
