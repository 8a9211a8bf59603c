#!/usr/bin/env bash
# The notices on a real desktop notification server, Debian's dunst, under a
# private X server, sound server and session bus. The companion service, from
# a temporary program directory, tells of a task due in three minutes; dunst
# shows its title and time, and "Skip this time" chosen from dunst's context
# menu (dunstctl context) settles the run: the service's next time, after a
# restart too, is the day after. Then the real player plays a scheduled task;
# dunst shows its notification, "Snooze" from the same menu gives silence, and
# after the snooze minute (10 s here) the task is heard again with its notification.
# Usage: dunst_smoke.sh CORVALA CORVALA_SERVICE SOUND_PROBE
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
stop_more() { stop_service; }
show_more() {
  [ -s "$work/shown" ] && { echo "dunst showed:"; sed 's/^/  /' "$work/shown"; }
  [ -s "$work/menu" ] && { echo "dunst's menu offered:"; sed 's/^/  /' "$work/menu"; }
  [ -s "$work/service.log" ] && { echo "the service's log:"; tail -n 20 "$work/service.log"; }
  [ -s "$work/dunst.log" ] && { echo "dunst's output:"; tail -n 10 "$work/dunst.log"; }
}

copy_programs "$corvala" "$work/corvala"
cp "$service" "$work/corvala-service"
mkdir "$work/lists"
sox -n -r 44100 -c 2 "$work/lists/tone.wav" synth 200 sine 440 gain -12
printf 'tone.wav\r\n' >"$work/lists/task.m3u"
unset TZ

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_private_bus "$work" || fail "the session bus did not start"

# dunst's context menu runs its "dmenu" with one line per action on its
# input; this one answers with the line of the caption in $work/choice. A rule
# writes every notification dunst shows to $work/shown.
cat >"$work/pick" <<PICK
#!/bin/sh
tee -a "$work/menu" | grep -m1 -F "\$(cat "$work/choice")"
PICK
cat >"$work/record" <<RECORD
#!/bin/sh
echo "\$2|\$3" >>"$work/shown"
RECORD
chmod +x "$work/pick" "$work/record"
cat >"$work/dunstrc" <<CONFIG
[global]
    dmenu = $work/pick
[record]
    summary = "*"
    script = $work/record
CONFIG
touch "$work/shown"
HOME="$work" dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do dunstctl is-paused >/dev/null 2>&1 && break; sleep 0.1; done
dunstctl is-paused >/dev/null 2>&1 || fail "dunst did not start"

expect_shown() {
  for _ in $(seq 100); do grep -qxF "$1" "$work/shown" && return 0; sleep 0.1; done
  fail "dunst never showed: $1"
}
# Picks the action captioned $1 of the notice titled $2 from dunst's menu.
choose() {
  echo "$1" >"$work/choice"
  dunstctl context
  for _ in $(seq 50); do grep -qF "#$1 ($2)" "$work/menu" 2>/dev/null && return 0; sleep 0.1; done
  fail "dunst's menu offered no $1 for $2"
}

due_in 180
printf 'Enabled*%s*EveryDay********-1*-1*30*150*0*%s*Wake up\r\n' "$due_text" "$work/lists/task.m3u" >"$work/autoplay.dat"
printf '[notify]\r\nnotice=5\r\nsnooze=1\r\n' >"$work/auto.ini"
start_service
expect_shown "Wake up|Plays at $due_text"
echo "dunst shows the notice of the task due at $due_text"
choose "Skip this time" "Wake up"
tomorrow=$(date -d "@$((due + 24 * 60 * 60))" +%Y-%m-%d)
for _ in $(seq 50); do grep -q "skipped on request" "$work/service.log" && break; sleep 0.1; done
grep -q "skipped on request" "$work/service.log" || fail "the service did not skip the run"
tr -d '\r' <"$work/lastrun.dat" | grep -q " $due\$" || fail "lastrun.dat does not settle the run at its due time"
stop_service
: >"$work/service.log"
start_service
for _ in $(seq 50); do grep -q "next:" "$work/service.log" && break; sleep 0.1; done
grep -q "next: .* at $tomorrow $due_text" "$work/service.log" || fail "after a restart the skipped run is not past"
echo "Skip this time: the service's next run, after its restart too, is $tomorrow $due_text"
stop_service

# The player's notification of the same task, as a launch plays it.
# A snooze minute of 10 s: the test waits for the snooze, not for a real minute.
(cd "$work" && exec env CORVALA_TEST_SNOOZE_MINUTE_MS=10000 ./corvala "-1*-1*30*150*0*$work/lists/task.m3u") \
  >"$work/player.log" 2>&1 &
player_pid=$!
expect_title "1. tone" 10 >/dev/null
expect_sound 2000 1500 "the task"
expect_shown "Wake up|The scheduled task plays."
choose "Snooze" "Wake up"
snoozed=$(date +%s)
expect_title "No MP3 Playing..." 5 >/dev/null
heard=$("$sound_probe" listen 5 | awk '{print $2}')
[ "$heard" -eq 0 ] || fail "$heard ms heard after Snooze"
echo "Snooze from dunst's menu: silent for 5 s"
: >"$work/shown"
expect_title "1. tone" 20 >/dev/null
back=$(($(date +%s) - snoozed))
# Counted from after the menu's choice: a second may go to the choice itself.
[ "$back" -ge 9 ] || fail "the snoozed task came back after $back s, before its minute"
expect_sound 2000 1500 "the task again after its snooze"
expect_shown "Wake up|The scheduled task plays."
echo "the snoozed task is heard again $back s after Snooze, and dunst shows its notification"
summary
