#!/usr/bin/env bash
# Starts the real player as the companion service starts it for a due task:
# a launch command line whose playlist's first entry cannot be played. Under a
# private X server (with openbox when asked) and a private sound server, it
# watches the second entry play, its title shown, and the playing stop at the
# launch's time; then a launch with nothing playable, which chimes until its stop.
# Usage: launch_smoke.sh CORVALA SOUND_PROBE [--window-manager]
set -euo pipefail
corvala=$1
sound_probe=$2
window_manager=${3:-}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
# The task's playlist names its clips relative to its own folder; the player
# runs from another. The first clip is not a sound at all. The tone ends in a
# second of silence, so its last bytes hold no tag and it is named by its file.
mkdir "$work/lists"
echo "not a sound" >"$work/lists/broken.mp3"
sox -n -r 44100 -c 2 "$work/lists/tone.wav" synth 20 sine 440 gain -12 pad 0 1
printf 'broken.mp3\r\ntone.wav\r\n' >"$work/lists/task.m3u"

start_private_x "$work" || fail "Xvfb did not start"
start_private_sound "$work" || fail "the sound server did not start"
start_window_manager

# Minutes 0 stop at the first stop check, 30 s after the start; shortened here.
start_launch() {
  export CORVALA_TEST_STOP_CHECK_MS=$1
  started=$(date +%s%N)
  (cd "$work" && exec ./corvala "0*-1*0*200*0*$2") >"$work/player.log" 2>&1 &
  player_pid=$!
}
elapsed_ms() { echo $((($(date +%s%N) - started) / 1000000)); }

# The playing stops at the stop check, not before, and stays silent; the player runs on.
expect_stop_at() {
  expect_title "No MP3 Playing..." 15 >/dev/null
  local stopped heard
  stopped=$(elapsed_ms)
  [ "$stopped" -ge "$1" ] || fail "playing stopped after $stopped ms, before the launch's stop time"
  heard=$("$sound_probe" listen 2 | awk '{print $2}')
  [ "$heard" -eq 0 ] || fail "$heard ms of sound after the stop"
  kill -0 "$player_pid" 2>/dev/null || fail "the player ended instead of stopping its playing"
  echo "playing stopped $stopped ms after exec and stays silent; the player runs on"
}

start_launch 8000 "$work/lists/task.m3u"
expect_title "2. tone" 5 >/dev/null
echo "the second entry plays, titled '2. tone', $(elapsed_ms) ms after exec"
expect_sound 3000 2500 "the second entry"
xdotool search --name '^2\. tone$' >/dev/null || fail "the title changed while the clip played"
expect_stop_at 8000
grep -q "broken.mp3" "$work/player.log" || fail "the skipped clip was not logged"
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true

# Nothing in the task's playlist can be played: the chime sounds, again and
# again, until the stop.
printf 'broken.mp3\r\n' >"$work/lists/nothing.m3u"
start_launch 6000 "$work/lists/nothing.m3u"
expect_title "Chime: nothing in the playlist can be played" 5 >/dev/null
expect_sound 4000 3000 "the chime"
expect_stop_at 6000
summary
