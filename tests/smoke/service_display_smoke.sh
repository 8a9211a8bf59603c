#!/usr/bin/env bash
# The companion service started the way a user manager starts it at login,
# before the desktop has given it a display: under a private X server, sound
# server and session bus, with a stand-in user manager on that bus.
#   - DISPLAY only in the manager's Environment: the task is heard within 1 s
#     of its due time plus the launch's 0.5 s, its window on that display;
#   - no display anywhere: the player plays without a window, heard all the same;
#   - a player that fails at its first start is started once more and heard;
#   - no user manager on the bus: the player started by hand writes the
#     autostart entry and starts the service; a task deleted with the task
#     page's Delete while it waits does not play, and one added by hand then
#     fires; -uninstall removes the entry.
# Usage: service_display_smoke.sh CORVALA CORVALA_SERVICE SOUND_PROBE FAKE_SYSTEMD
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
manager_pid=
stop_more() {
  end_services
  for p in $(players); do kill "$p" 2>/dev/null || true; done
}
show_more() {
  [ -s "$work/corvala-service.log" ] && { echo "the log of the service the player started:"; tail -n 10 "$work/corvala-service.log"; }
  [ -s "$work/service.log" ] && { echo "the service's log:"; tail -n 20 "$work/service.log"; }
  [ -s "$work/manager.log" ] && { echo "the user manager was asked:"; sed 's/^/  /' "$work/manager.log"; }
}

players() { running "$work/corvala"; }
end_players() {
  for p in $(players); do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 50); do [ -z "$(players)" ] && break; sleep 0.1; done
}

copy_programs "$corvala" "$work/corvala"
cp "$service" "$work/corvala-service"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "no private session bus"
xdisplay=$DISPLAY
# As a user manager starts it: no display, no platform chosen.
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY QT_QPA_PLATFORM

# The stand-in user manager, its Environment the arguments given.
start_manager() {
  [ -n "$manager_pid" ] && { kill "$manager_pid"; wait "$manager_pid" 2>/dev/null || true; }
  : >"$work/manager.out"
  "$fake_systemd" "$DBUS_SESSION_BUS_ADDRESS" "$work/manager.log" "PATH=/usr/bin:/bin" "$@" >"$work/manager.out" 2>&1 &
  manager_pid=$!
  pids+=($manager_pid)
  for _ in $(seq 50); do grep -q ready "$work/manager.out" 2>/dev/null && break; sleep 0.1; done
  grep -q ready "$work/manager.out" || fail "the stand-in user manager did not start"
}

task() { printf 'Enabled*%s*EveryDay********10*-1*0*100*0*%s*%s\r\n' "$due_text" "$work/task.m3u" "$1"; }
sleep_until() { sleep "$(awk -v t="$1" -v now="$(date +%s.%N)" 'BEGIN {d = t - now; printf "%.3f", (d > 0 ? d : 0)}')"; }
loud() { "$sound_probe" listen "$1" --threshold 2500 | awk '{print $2}'; }

# The player heard from the due time on: at most 1.5 s of the first $1 s silent.
expect_heard_from_due() {
  sleep_until "$due"
  local heard
  heard=$(loud "$1")
  [ "$heard" -ge $(($1 * 1000 - 1500)) ] || fail "$2: only $heard ms of the $1 s after the due time were heard"
  echo "$2: first sound about $(($1 * 1000 - heard)) ms after the due time"
}

# The display in the manager's environment only.
start_manager "DISPLAY=$xdisplay"
due_in 3
task "From the manager" >"$work/autoplay.dat"
start_service
expect_heard_from_due 3 "DISPLAY from the user manager"
DISPLAY=$xdisplay xdotool search --onlyvisible --name '^1\. tone$' >/dev/null 2>&1 \
  || fail "the player's window is not on $xdisplay"
grep -q "display DISPLAY=$xdisplay of the user manager's environment" "$work/service.log" \
  || fail "the service did not say where the display came from"
echo "its window is on $xdisplay, the display of the manager's environment"
stop_service
end_players

# No display anywhere: no window, the task heard all the same.
start_manager
due_in 3
task "Nobody logged in" >"$work/autoplay.dat"
start_service
expect_heard_from_due 3 "no display anywhere"
grep -q "no DISPLAY or WAYLAND_DISPLAY is set: the scheduled task plays without a window" "$work/service.log" \
  || fail "the player did not say that it plays without a window"
echo "with no display anywhere the player says it plays without a window"
stop_service
end_players

# The first start fails: 10 s later the player is started once more, without a window.
start_manager "DISPLAY=$xdisplay"
due_in 3
task "Failing first" >"$work/autoplay.dat"
CORVALA_TEST_FAIL_FIRST_START="$work/failed-once" start_service
sleep_until "$((due + 2))"
[ -e "$work/failed-once" ] || fail "the first start did not fail as the test asked"
[ "$(loud 2)" -eq 0 ] || fail "something was heard while the first start had failed"
sleep_until "$((due + 11))"
heard=$(loud 3)
[ "$heard" -gt 2000 ] || fail "the player started once more was not heard ($heard of 3000 ms)"
grep -q "did not report the launch .* playing within 10 s: it has ended: it is started once more, without a window" \
  "$work/service.log" || fail "the service did not log why it started the player again"
[ "$(players | wc -l)" -eq 1 ] || fail "$(players | wc -l) players run after the second start"
echo "a player that failed at its first start was started once more and is heard"
stop_service
end_players

# No user manager: the player starts the service, which takes a task added then.
kill "$manager_pid"
wait "$manager_pid" 2>/dev/null || true
manager_pid=
due_in 12
task "Deleted by the player" >"$work/autoplay.dat"
deleted_due=$due
(cd "$work" && DISPLAY=$xdisplay exec ./corvala) >"$work/player.log" 2>&1 &
player_pid=$!
entry="$XDG_CONFIG_HOME/autostart/corvala-service.desktop"
for _ in $(seq 100); do [ -s "$entry" ] && break; sleep 0.1; done
grep -qxF "Exec=\"$work/corvala-service\"" "$entry" 2>/dev/null || fail "the player's install wrote no autostart entry"
services() { running "$work/corvala-service"; }
for _ in $(seq 100); do [ -n "$(services)" ] && break; sleep 0.1; done
[ "$(services | wc -l)" -eq 1 ] || fail "$(services | wc -l) services run after the player's start without a user manager"
echo "without a user manager the player wrote $entry and started the service"

# The task deleted with the task page's Delete while the service waits: nothing plays.
# Sets X and Y to the place of the window titled $1; 15 s for it to show on a loaded machine.
window_at() {
  local id= place
  for _ in $(seq 150); do
    id=$(DISPLAY=$xdisplay xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window titled '$1'"
  place=$(DISPLAY=$xdisplay xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y)=[0-9]+$' | tr '\n' ' ')
  eval "$place"
}
click() { DISPLAY=$xdisplay xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
window_at CORVALA
click $((X + 235)) $((Y + 17))   # the face's "Auto Play" box
window_at "CORVALA Playlist"
click $((X + 111)) $((Y + 56 + 24 + 7))   # the first row
click $((X + 275)) $((Y + 56 + 56 + 12))  # Delete
for _ in $(seq 20); do [ -s "$work/autoplay.dat" ] || break; sleep 0.1; done
[ -s "$work/autoplay.dat" ] && fail "the task page's Delete left autoplay.dat as it was"
DISPLAY=$xdisplay xdotool mousemove 0 0
sleep_until "$deleted_due"
[ "$(loud 2)" -eq 0 ] || fail "the task deleted with the task page's Delete still played"
grep -q '"Deleted by the player", due' "$work/corvala-service.log" && fail "the deleted task still ran"
echo "the task deleted with the task page's Delete while the service waited: nothing played"
due_in 3
task "Without a manager" >"$work/autoplay.dat"
sleep_until "$((due + 1))"
heard=$(loud 2)
[ "$heard" -gt 1500 ] || fail "the task due under the player's own service was not heard ($heard of 2000 ms)"
grep -q '"Without a manager".*handed to the running player' "$work/corvala-service.log" 2>/dev/null \
  || fail "the player's own service did not hand the task to it (its log is corvala-service.log)"
grep -q 'task(s) from' "$work/player.log" && fail "the service's log went to the player's output"
echo "a task due then was handed to the player by the service it started, and is heard; its log is corvala-service.log"
"$work/corvala-service" -uninstall >>"$work/service.log" 2>&1 || fail "-uninstall without a user manager failed"
[ ! -e "$entry" ] || fail "-uninstall left $entry"
echo "-uninstall removed the autostart entry"
summary
