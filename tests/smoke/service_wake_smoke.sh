#!/usr/bin/env bash
# The real companion service and the real wake helper, on a private bus with a
# system bus's policy and the helper's shipped one, a stand-in polkit authority
# and a plain file for the clock's wake alarm: a task due in 90 s sets the
# alarm a minute before it; logind's end of a sleep (a stand-in logind) has it
# set again; after the task is deleted from the file the running service
# watches, the alarm is cleared. Without a system bus the service logs one
# line and still plays the task.
# Usage: service_wake_smoke.sh CORVALA_SERVICE CORVALA_WAKE_HELPER FAKE_POLKIT FAKE_LOGIND
set -euo pipefail
service=$1
helper=$2
fake_polkit=$3
fake_logind=$4

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
source "$top/tests/smoke/service_runs.sh"
stop_more() {
  stop_service
  end_stand_ins "$work/started" 2
}

cp "$service" "$work/corvala-service"
cat >"$work/corvala" <<'STAND_IN'
#!/bin/sh
echo "$(date +%s%N) $$ $*" >>"$(dirname "$0")/started"
exec sleep 60
STAND_IN
chmod +x "$work/corvala"
touch "$work/started"
start_private_bus "$work" || fail "no private session bus"
unset TZ

# The system bus of this test, which starts the helper when it is called.
mkdir "$work/services"
: >"$work/wakealarm"
printf '[D-BUS Service]\nName=org.corvala.Wake1\nExec=%s --rtc-file %s --state-file %s\n' \
  "$helper" "$work/wakealarm" "$work/wake-state/wake-alarms" >"$work/services/org.corvala.Wake1.service"
sed -e "s|@DIR@|$work|g" -e "s|@POLICY@|$top/wake/org.corvala.Wake1.conf|g" "$top/tests/wake/system-bus.conf" >"$work/system.conf"
DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus" dbus-daemon --config-file="$work/system.conf" --nofork \
  >"$work/system-bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/system-bus" ] && break; sleep 0.1; done
[ -S "$work/system-bus" ] || fail "the private system bus did not start"
"$fake_polkit" "unix:path=$work/system-bus" >"$work/polkit.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/polkit.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/polkit.out" || fail "the stand-in polkit did not start"
"$fake_logind" "unix:path=$work/system-bus" "$work/logind.log" >"$work/logind.out" 2>&1 &
logind_pid=$!
pids+=($logind_pid)
for _ in $(seq 50); do grep -q ready "$work/logind.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/logind.out" || fail "the stand-in logind did not start"

alarm() { tail -n 1 "$work/wakealarm"; }
wait_for_alarm() {
  for _ in $(seq 100); do [ "$(alarm)" = "$1" ] && return 0; sleep 0.1; done
  fail "the wake alarm is '$(alarm)', not $1 ($2)"
}
show_more() {
  [ -s "$work/service.log" ] && { echo "the service's log:"; tail -n 20 "$work/service.log"; }
  echo "the wake alarm's writes: $(tr '\n' ' ' <"$work/wakealarm")"
  tail -n 5 "$work/system-bus.log"
}

task() { printf 'Enabled*%s*EveryDay********30*-1*30*120*5*/music/wake.m3u*Wake up\r\n' "$due_text"; }

export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus"
due_in 90
task >"$work/autoplay.dat"
start_service
wait_for_alarm $((due - 60)) "a minute before the task due at $due_text"
echo "due at $due_text: the wake alarm is set to $(date -d "@$(alarm)" +%T)"
[ "$(cat "$work/wake.dat" | tr -d '\r')" = 1 ] || miss "wake.dat does not say the computer wakes"
grep -q "not woken" "$work/service.log" && miss "the service logged a refusal"

# The end of a sleep: the same time is asked for again, since the clock's one alarm may have gone off.
writes=$(wc -l <"$work/wakealarm")
kill -USR1 "$logind_pid"
for _ in $(seq 100); do [ "$(wc -l <"$work/wakealarm")" -ge $((writes + 2)) ] && break; sleep 0.1; done
[ "$(wc -l <"$work/wakealarm")" -ge $((writes + 2)) ] || miss "the end of a sleep did not set the wake alarm again"
[ "$(alarm)" = $((due - 60)) ] || miss "after the end of a sleep the wake alarm is $(alarm), not $((due - 60))"
echo "after logind's end of a sleep the wake alarm was set again"

# The running service sees the task file change.
: >"$work/autoplay.dat"
wait_for_alarm 0 "the task deleted"
echo "the task deleted: the wake alarm is cleared"
stop_service

# No system bus: one line, and the task still plays.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
: >"$work/service.log"
due_in 2
task >"$work/autoplay.dat"
start_service
for _ in $(seq 50); do [ -s "$work/started" ] && break; sleep 0.1; done
[ -s "$work/started" ] || fail "without the wake helper the task did not play"
sleep 1
[ "$(grep -c "not woken" "$work/service.log")" -eq 1 ] || miss "not one line logged without the wake helper"
grep "not woken" "$work/service.log" | sed 's/^/logged: /'
[ "$(cat "$work/wake.dat" | tr -d '\r')" = 0 ] || miss "wake.dat still says the computer wakes"
summary
