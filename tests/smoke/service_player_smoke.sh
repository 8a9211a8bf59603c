#!/usr/bin/env bash
# The companion service starts the real player for a due task, under a
# private X server, a private sound server and a private session bus: the
# tone is heard at the task's volume (the delay of the first sound after the
# due time is printed); the player outlives the service's stop; a second task
# that falls due while the player runs is handed to it over the session bus
# instead of a second copy starting, and plays at its own volume; two
# launches at the same moment end in one player.
# Usage: service_player_smoke.sh CORVALA CORVALA_SERVICE SOUND_PROBE
set -euo pipefail
corvala=$1
service=$2
sound_probe=$3

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"

source "$top/scripts/smoke-common.sh"
source "$top/tests/smoke/service_runs.sh"
stop_more() {
  end_services
  for p in $(players); do kill "$p" 2>/dev/null || true; done
}

# The players started from the work folder, by their executable.
players() { running "$work/corvala"; }

copy_programs "$corvala" "$work/corvala"
cp "$service" "$work/corvala-service"
# 0.25 of full scale: at volume 100 the output peaks near 0.1 (3200 of 32767),
# at volume 200 near 0.2 (6400).
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
cp "$work/tone.wav" "$work/other.wav"
printf '%s\r\n' "$work/other.wav" >"$work/other.m3u"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "no private session bus"

task() { printf 'Enabled*%s*EveryDay********%s*-1*0*%s*0*%s*%s\r\n' "$due_text" "$1" "$2" "$3" "$4"; }
sleep_until() { sleep "$(awk -v t="$1" -v now="$(date +%s.%N)" 'BEGIN {d = t - now; printf "%.3f", (d > 0 ? d : 0)}')"; }
# Loud ms of the next $1 s at a threshold of $2.
loud() { "$sound_probe" listen "$1" --threshold "$2" | awk '{print $2}'; }

due_in 3
# The second task falls due this long after the first: time enough, on a
# loaded machine, for the first one's checks to end before it.
gap=15
{
  task 10 100 "$work/task.m3u" "Morning"
  due=$((due + gap)); due_text=$(date -d "@$due" +%H:%M:%S)
  task 10 200 "$work/other.m3u" "Louder"
} >"$work/autoplay.dat"
due=$((due - gap))
start_service

# Heard from the due time on: the silent part of the first 4 s is the delay.
sleep_until "$due"
heard=$(loud 4 2500)
[ "$heard" -gt 1000 ] || fail "only $heard ms of the 4 s after the due time were heard"
echo "first sound about $((4000 - heard)) ms after the due time (the launch itself waits 500 ms)"
[ "$(players | wc -l)" -eq 1 ] || fail "$(players | wc -l) players run"
over=$(loud 1 4500)
[ "$(date +%s)" -lt "$((due + gap))" ] || fail "the first task's checks ran into the second task's due time"
[ "$over" -eq 0 ] || fail "the first task plays louder than its volume 100 ($over ms over the bound)"
echo "heard at the task's volume: above 2500, never above 4500 of 32767"

stop_service
heard=$(loud 1 2500)
[ "$heard" -gt 800 ] || fail "the player fell silent with the service's stop"
echo "the player plays on after the service's stop"

# The second task falls due while the player runs: it takes the launch.
start_service
sleep_until "$((due + gap + 2))"
over=$(loud 2 4500)
[ "$over" -gt 1000 ] || fail "the second task did not play at its volume 200 ($over ms above 4500)"
[ "$(players | wc -l)" -eq 1 ] || fail "$(players | wc -l) players run after the second task"
grep -q "Louder.*handed to the running player" "$work/service.log" || fail "the second task was not handed to the running player"
echo "the second task was handed to the running player and plays at its volume 200"

# Two launches at once, as when a task falls due while the player of another
# is still starting: the one that claims the bus first plays, the other hands
# its launch to it and ends. Watched for 3 s.
stop_service
for p in $(players); do kill "$p" 2>/dev/null || true; done
for _ in $(seq 50); do [ -z "$(players)" ] && break; sleep 0.1; done
"$work/corvala" "10*-1*0*100*0*$work/task.m3u" >>"$work/player.log" 2>&1 &
"$work/corvala" "10*-1*0*100*0*$work/other.m3u" >>"$work/player.log" 2>&1 &
sleep 2
for _ in 1 2 3; do
  [ "$(players | wc -l)" -eq 1 ] || fail "$(players | wc -l) players run for two launches at once"
  sleep 1
done
heard=$(loud 1 2500)
[ "$heard" -gt 800 ] || fail "only $heard ms of 1000 heard after two launches at once"
echo "two launches at once: one player plays"
summary
