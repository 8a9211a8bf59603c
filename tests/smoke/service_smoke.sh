#!/usr/bin/env bash
# Runs the real corvala-service from a temporary program directory against a
# private session bus, with a stand-in player that records how it was
# started: a task due 2 s ahead starts it once with its launch command line
# (the delay after the due time is printed); a disabled task and a damaged
# line start nothing; the started player outlives the service's stop; a
# changed autoplay.dat takes effect at the next start; one that cannot be
# read is logged and the service waits instead of ending; while it waits, a
# task removed by hand (the file emptied, or replaced by a rename) starts
# nothing and one added by hand starts the player; a second service on the
# same folder ends with a failure and the first alone starts the player.
# Usage: service_smoke.sh CORVALA_SERVICE
set -euo pipefail
service=$1

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-session-bus.sh"

source "$top/scripts/smoke-common.sh"
source "$top/tests/smoke/service_runs.sh"
stop_more() {
  stop_service
  end_stand_ins "$work/started" 2
}

cp "$service" "$work/corvala-service"
# The stand-in: "<start time in ns> <pid> <arguments>", then, as a player
# does, it reports the launch heard on the bus and stays a while.
cat >"$work/corvala" <<'STAND_IN'
#!/bin/sh
echo "$(date +%s%N) $$ $*" >>"$(dirname "$0")/started"
dbus-send --session --type=signal /org/corvala/Player org.corvala.Player.LaunchPlaying string:"$1"
exec sleep 60
STAND_IN
chmod +x "$work/corvala"
touch "$work/started"

start_private_bus "$work" || fail "no private session bus"
# No TZ: the machine's zone, as the service meets it.
unset TZ

task() { printf '%s*%s*EveryDay********%s*-1*30*120*5*%s*%s\r\n' "$1" "$due_text" "$2" "$3" "$4"; }
starts() { wc -l <"$work/started"; }
wait_for_starts() {
  for _ in $(seq 100); do [ "$(starts)" -ge "$1" ] && return 0; sleep 0.1; done
  fail "the player was started $(starts) times, not $1, by $(date +%T) (due $due_text)"
}

due_in 2
{
  task Enabled 30 /music/wake.m3u "Wake up"
  task Disabled 45 /music/off.m3u "Switched off"
  printf 'Enabled*%s*EveryDay********thirty*-1*30*120*5*/music/bad.m3u*Damaged\r\n' "$due_text"
} >"$work/autoplay.dat"
start_service
wait_for_starts 1
read -r started_ns player_pid arguments <"$work/started"
[ "$arguments" = "30*-1*30*120*5*/music/wake.m3u" ] || fail "started with '$arguments'"
echo "due at $due_text: the stand-in started $(((started_ns - due * 1000000000) / 1000000)) ms after the due time with '$arguments'"
sleep 1.5
[ "$(starts)" -eq 1 ] || fail "the disabled task or the damaged line started the player too"
grep -q 'line 3 "Damaged" is damaged' "$work/service.log" || fail "the damaged line was not logged"
echo "the disabled task and the damaged line started nothing; the damaged line was logged"

stop_service
kill -0 "$player_pid" 2>/dev/null || fail "the player ended with the service"
echo "the player runs on after the service's stop"

# A changed task file and a restart: the new task runs, the old one is not repeated.
due_in 2
task Enabled 5 /music/changed.m3u Changed >"$work/autoplay.dat"
start_service
wait_for_starts 2
arguments=$(tail -n1 "$work/started" | cut -d' ' -f3-)
[ "$arguments" = "5*-1*30*120*5*/music/changed.m3u" ] || fail "after the change, started with '$arguments'"
echo "after a change to autoplay.dat and a restart: started with '$arguments'"
stop_service

# A task file that cannot be read: logged, and the service waits for its next restart.
rm "$work/autoplay.dat"
mkdir "$work/autoplay.dat"
start_service
sleep 2
kill -0 "$service_pid" 2>/dev/null || fail "the service ended on an unreadable autoplay.dat"
grep -q "autoplay.dat cannot be read" "$work/service.log" || fail "the unreadable autoplay.dat was not logged"
echo "an unreadable autoplay.dat is logged and the service waits"
stop_service
rmdir "$work/autoplay.dat"

# Changed while the service waits, with no restart.
count=$(starts)
due_in 3
task Enabled 5 /music/emptied.m3u Emptied >"$work/autoplay.dat"
start_service
sleep 1
: >"$work/autoplay.dat"
sleep 3
[ "$(starts)" -eq "$count" ] || fail "a task removed by emptying autoplay.dat still started the player"
echo "a task removed by emptying autoplay.dat while the service waits: nothing started"
due_in 3
{ task Enabled 5 /music/renamed.m3u Renamed; } >"$work/autoplay.dat"
sleep 1
{ task Disabled 5 /music/renamed.m3u Renamed; } >"$work/autoplay.new"
mv "$work/autoplay.new" "$work/autoplay.dat"
sleep 3
[ "$(starts)" -eq "$count" ] || fail "a task switched off by a rename over autoplay.dat still started the player"
echo "a task switched off by a rename over autoplay.dat: nothing started"
due_in 2
task Enabled 5 /music/added.m3u "Added by hand" >>"$work/autoplay.dat"
wait_for_starts $((count + 1))
arguments=$(tail -n1 "$work/started" | cut -d' ' -f3-)
[ "$arguments" = "5*-1*30*120*5*/music/added.m3u" ] || fail "the task added by hand started with '$arguments'"
echo "a task added by hand while the service waits: started with '$arguments'"
grep -q "the inputs changed" "$work/service.log" || fail "the reloads were not logged"

# A second service on the same folder ends with a failure; the first one alone runs the task.
set +e
"$work/corvala-service" >"$work/second.log" 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || fail "a second service on the same folder ended with status 0"
grep -q "another corvala-service runs" "$work/second.log" || fail "the second service did not say why it ended"
echo "a second service on the same folder ends with status $status: $(cat "$work/second.log")"
count=$(starts)
due_in 2
task Enabled 6 /music/once.m3u Once >"$work/autoplay.dat"
wait_for_starts $((count + 1))
sleep 1.5
[ "$(starts)" -eq $((count + 1)) ] || fail "two services started the player $(($(starts) - count)) times for one task"
echo "two services on one folder: one launch"
stop_service
summary
