#!/usr/bin/env bash
# The companion service across a new login on another display: it was started
# with the display of the first login in its own environment, and the user
# manager's Environment names the display of each login as it comes. Under two
# private X servers, a private sound server and session bus, with a stand-in
# user manager whose Environment is read from a file at each ask.
#   - a task while the first login lasts: heard, its window on display A;
#   - A ended, the manager naming B: the next task's window is on B;
#   - the manager naming no display: the service's own, which names a display
#     with no server, is tried, and the player says on its standard error
#     that no X server runs there, and is heard without a window.
# Usage: service_relogin_smoke.sh CORVALA CORVALA_SERVICE SOUND_PROBE FAKE_SYSTEMD
set -euo pipefail
corvala=$1
service=$2
sound_probe=$3
fake_systemd=$4

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"

source "$top/scripts/smoke-common.sh"
source "$top/tests/smoke/service_runs.sh"
players() { running "$work/corvala"; }
end_players() {
  for p in $(players); do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 50); do [ -z "$(players)" ] && break; sleep 0.1; done
}
stop_more() {
  end_services
  end_players
}
show_more() {
  [ -s "$work/service.log" ] && { echo "the service's log:"; tail -n 20 "$work/service.log"; }
  [ -s "$work/manager.log" ] && { echo "the user manager was asked:"; sed 's/^/  /' "$work/manager.log"; }
}

copy_programs "$corvala" "$work/corvala"
cp "$service" "$work/corvala-service"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"

start_private_x "$work" display-a || fail "Xvfb A did not start"
display_a=$DISPLAY
x_a_pid=$private_x_pid
start_private_x "$work" display-b || fail "Xvfb B did not start"
display_b=$DISPLAY
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "no private session bus"
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY QT_QPA_PLATFORM

# What the user manager's Environment holds from now on.
manager_names() { printf '%s\n' "PATH=/usr/bin:/bin" "$@" >"$work/manager.env"; }
manager_names "DISPLAY=$display_a"
"$fake_systemd" "$DBUS_SESSION_BUS_ADDRESS" "$work/manager.log" --environment-file "$work/manager.env" \
  >"$work/manager.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/manager.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/manager.out" || fail "the stand-in user manager did not start"

task() { printf 'Enabled*%s*EveryDay********10*-1*0*100*0*%s*%s\r\n' "$due_text" "$work/task.m3u" "$1"; }
sleep_until() { sleep "$(awk -v t="$1" -v now="$(date +%s.%N)" 'BEGIN {d = t - now; printf "%.3f", (d > 0 ? d : 0)}')"; }
loud() { "$sound_probe" listen "$1" --threshold 2500 | awk '{print $2}'; }
heard_from_due() {
  sleep_until "$((due + 1))"
  local heard
  heard=$(loud 2)
  [ "$heard" -gt 1500 ] || fail "$1: only $heard of 2000 ms were heard"
}
# The player's window on display $1 within 10 s, and still there 2 s later.
window_on() {
  local found=
  for _ in $(seq 100); do
    DISPLAY=$1 xdotool search --onlyvisible --name '^1\. tone$' >/dev/null 2>&1 && { found=1; break; }
    sleep 0.1
  done
  [ -n "$found" ] || return 1
  sleep 2
  DISPLAY=$1 xdotool search --onlyvisible --name '^1\. tone$' >/dev/null 2>&1
}

# The first login: the service started with A in its own environment, as the
# user manager gave it then.
due_in 3
task "First login" >"$work/autoplay.dat"
DISPLAY=$display_a start_service
heard_from_due "the first login"
window_on "$display_a" || fail "the player's window is not on $display_a"
echo "the first login's task is heard, its window on $display_a"
end_players

# A new login on B: A is gone, the manager names B; the service runs on, its
# own environment still naming A.
kill "$x_a_pid"
wait "$x_a_pid" 2>/dev/null || true
manager_names "DISPLAY=$display_b"
due_in 3
task "Second login" >"$work/autoplay.dat"
heard_from_due "the second login"
window_on "$display_b" || fail "the player's window is not on $display_b, the display of the new login"
grep -q "\"Second login\".*display DISPLAY=$display_b of the user manager's environment" "$work/service.log" \
  || fail "the service did not say that the display came from the user manager"
echo "after the new login the task's window is on $display_b, the display the manager names now"
end_players

# The manager names no display, and the service's own has no server. Not A
# itself: another test's X server may have taken its number since; a number
# far above the ones X servers pick for themselves stays free.
gone=900
while [ -e "/tmp/.X$gone-lock" ] || [ -e "/tmp/.X11-unix/X$gone" ]; do gone=$((gone + 1)); done
stop_service
manager_names
due_in 3
task "No display named" >"$work/autoplay.dat"
DISPLAY=":$gone" start_service
heard_from_due "the service's own display gone"
grep -q "\"No display named\".*display DISPLAY=:$gone of the service's environment" "$work/service.log" \
  || fail "the service did not fall back to its own display"
grep -q "no X server runs on the display :$gone: the scheduled task plays without a window" "$work/service.log" \
  || fail "the player did not say that no X server runs on :$gone"
echo "with no display from the manager the service's own :$gone is tried: no X server runs there, heard without a window"
stop_service
summary
