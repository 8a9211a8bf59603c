#!/usr/bin/env bash
# The companion's notices when the notification server comes late, as on a
# desktop whose server died when first asked and runs once a display exists.
# The real corvala-service with a stand-in player and no notification server
# on its private session bus; two tasks in their notice time: the one that
# falls due first plays, then the stand-in notification server
# (fake_notification_server) starts: the notice of the later task shows at
# once and is withdrawn when its task plays; the earlier task's, whose run is
# over, is never sent.
# Usage: service_late_notices_smoke.sh CORVALA_SERVICE FAKE_NOTIFICATION_SERVER
set -euo pipefail
service=$1
fake_server=$2

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-session-bus.sh"

source "$top/scripts/smoke-common.sh"
source "$top/tests/smoke/service_runs.sh"
stop_more() {
  stop_service
  end_stand_ins "$work/started" 1
}
show_more() {
  [ -s "$work/service.log" ] && { echo "the service's log:"; tail -n 20 "$work/service.log"; }
  show_notices
}

cp "$service" "$work/corvala-service"
# The stand-in player: "<pid> <arguments>", the launch reported heard.
cat >"$work/corvala" <<'STAND_IN'
#!/bin/sh
echo "$$ $*" >>"$(dirname "$0")/started"
dbus-send --session --type=signal /org/corvala/Player org.corvala.Player.LaunchPlaying string:"$1"
exec sleep 30
STAND_IN
chmod +x "$work/corvala"
touch "$work/started" "$work/notices.log"

start_private_bus "$work" || fail "no private session bus"
printf '[notify]\r\nnotice=1\r\n' >"$work/auto.ini"
task() { printf 'Enabled*%s*EveryDay********30*-1*0*100*0*/music/%s.m3u*%s\r\n' "$1" "$2" "$3"; }
due_in 3
early_text=$due_text
due_in 10
{
  task "$early_text" early "Early one"
  task "$due_text" late "Late one"
} >"$work/autoplay.dat"
start_service
# Both notices are due at once and find no server.
for _ in $(seq 50); do grep -q "no notification shown" "$work/service.log" && break; sleep 0.1; done
grep -q "no notification shown" "$work/service.log" || fail "the service did not say that no notice was shown"

for _ in $(seq 100); do grep -q early "$work/started" && break; sleep 0.1; done
grep -q early "$work/started" || fail "the early task did not play"
start_notification_server "$fake_server"
late_notice="Notify 1 Late one|Plays at $due_text|skip=Skip this time,play=Play now|-1"
for _ in $(seq 30); do grep -qxF "$late_notice" "$work/notices.log" && break; sleep 0.1; done
grep -qxF "$late_notice" "$work/notices.log" || fail "the late task's notice did not show when the server appeared"
echo "the server started at $(date +%T): the notice of the task due at $due_text shows"

for _ in $(seq 100); do grep -q late "$work/started" && break; sleep 0.1; done
grep -q late "$work/started" || fail "the late task did not play"
for _ in $(seq 30); do grep -qx "CloseNotification 1" "$work/notices.log" && break; sleep 0.1; done
grep -qx "CloseNotification 1" "$work/notices.log" || fail "the notice was not withdrawn when its task played"
sleep 1
grep -q "Early one" "$work/notices.log" && fail "the notice of the task that had played was sent"
[ "$(grep -c '^Notify' "$work/notices.log")" -eq 1 ] || fail "$(grep -c '^Notify' "$work/notices.log") notices were sent, not 1"
echo "it is withdrawn when its task plays; the notice of the task that had played at $early_text was never sent"
stop_service
summary
