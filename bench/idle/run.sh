#!/usr/bin/env bash
# Idle cost under a private X server: the CPU time of the player idling with
# its title scrolling, shown and minimised, against a bare Qt window with an
# empty 50 ms timer (the floor for a window that does something every 50 ms)
# and, shown, against a bare Qt window of the same size that scrolls a line
# of text one pixel every 50 ms (the fair floor of a scrolling title; the
# player is meant to stay within 1.1 times it), and the X server's CPU time
# over the same 30 s. Playing: the player playing a tone through a private
# sound server against the bare window that scrolls its line and plays the
# same tone through libmpv (the Qt 6 + libmpv floor of a playing player),
# measured in turns, one of each per round, three rounds, medians; the sound
# server's CPU time beside them; an earlier build's player given as EARLIER
# joins those rounds. CPU time is the sum over all
# threads of /proc/PID/task/*/schedstat, each program measured alone after 5 s
# to settle. Usage: bench/idle/run.sh [BUILD_DIR [EARLIER_CORVALA]]   (builds what it needs first)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/private-sound-server.sh"
build=$(realpath -m "${1:-$top/build}")
earlier=${2:+$(realpath "$2")}
"$top/scripts/build.sh" "$build" >/dev/null || { echo "the build in $build failed" >&2; exit 1; }
cmake --build "$build" --target bare_window x_window_probe >/dev/null
probe=$build/tool-bin/x_window_probe
seconds=30

work=$(mktemp -d)
pids=()
program_pid=
cleanup() {
  for p in $program_pid "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
copy_programs "$build/bin/corvala" "$build/bench/bare_window" "$work/"
[ -z "$earlier" ] || cp "$earlier" "$work/corvala-earlier"

start_private_x "$work"
xvfb=${pids[-1]}
start_private_sound "$work"
sound_server=${sound_server_pids[0]}
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -12

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }

# Starts ./PROGRAM ARGS... from the work folder and waits for its window titled $1.
start() {
  local title=$1
  shift
  (cd "$work" && exec "$@") >/dev/null 2>&1 &
  program_pid=$!
  for _ in $(seq 100); do "$probe" "$title" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "no window titled $title" >&2
  exit 1
}
stop() { kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=; }

# Asks the window titled $1 to be minimised; true once no window of that title is shown.
minimise() {
  local id
  id=$("$probe" "$1" | awk '{print $7}')
  xdotool windowminimize "$id"
  for _ in $(seq 20); do "$probe" "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}

# Prints "program-ms xvfb-ms sound-server-ms": CPU time over the next $seconds s.
measure() {
  local p0 x0 s0 p1 x1 s1
  sleep 5
  p0=$(cpu_ns "$program_pid")
  x0=$(cpu_ns "$xvfb")
  s0=$(cpu_ns "$sound_server")
  sleep "$seconds"
  p1=$(cpu_ns "$program_pid")
  x1=$(cpu_ns "$xvfb")
  s1=$(cpu_ns "$sound_server")
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v s=$((s1 - s0)) 'BEGIN {printf "%.1f %.1f %.1f", p / 1e6, x / 1e6, s / 1e6}'
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Playing, the two in turn; the player's files are made afresh each round.
: >"$work/playing.player"
: >"$work/playing.floor"
: >"$work/playing.earlier"
for _ in 1 2 3; do
  if [ -n "$earlier" ]; then
    rm -f "$work/auto.ini" "$work/default.m3u"
    start "1. tone" ./corvala-earlier "$work/tone.wav"
    measure >>"$work/playing.earlier"
    echo >>"$work/playing.earlier"
    stop
  fi
  rm -f "$work/auto.ini" "$work/default.m3u"
  start "1. tone" ./corvala "$work/tone.wav"
  measure >>"$work/playing.player"
  echo >>"$work/playing.player"
  stop
  start BARE ./bare_window --play "$work/tone.wav"
  measure >>"$work/playing.floor"
  echo >>"$work/playing.floor"
  stop
done
rm -f "$work/auto.ini" "$work/default.m3u"
# Medians of each column.
medians() { for c in 1 2 3; do awk -v c=$c '{print $c}' "$1" | median; done | paste -sd' '; }
player_playing=$(medians "$work/playing.player")
floor_playing=$(medians "$work/playing.floor")

start CORVALA ./corvala
player_shown=$(measure)
# Iconifying is the window manager's work: without one the request goes unanswered.
where="no window manager"
if ! minimise CORVALA; then
  where="openbox"
fi
stop

start BARE ./bare_window --tick
bare_shown=$(measure)
stop

start BARE ./bare_window --scroll
scrolling_shown=$(measure)
stop

if [ "$where" = openbox ]; then
  HOME="$work" openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  # The desktop count on the root window is set by the window manager once it runs.
  for _ in $(seq 50); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
fi

start CORVALA ./corvala
minimise CORVALA || { echo "the player's window was not minimised" >&2; exit 1; }
player_minimised=$(measure)
stop

start BARE ./bare_window --tick
minimise BARE || { echo "the bare window was not minimised" >&2; exit 1; }
bare_minimised=$(measure)
stop

echo "idle CPU time over $seconds s, ms (all threads; shown: no window manager; minimised: $where)"
printf '%-38s %10s %10s %10s\n' "" "process" "Xvfb" "sound"
row() { read -r p x s <<<"$2"; printf '%-38s %10s %10s %10s\n' "$1" "$p" "$x" "$s"; }
row "player, shown, title scrolling" "$player_shown"
row "player, minimised" "$player_minimised"
row "empty 50 ms timer, shown" "$bare_shown"
row "empty 50 ms timer, minimised" "$bare_minimised"
row "text scrolled every 50 ms, shown" "$scrolling_shown"
row "player playing, shown (median of 3)" "$player_playing"
row "scrolled text + libmpv playing (median)" "$floor_playing"
[ -z "$earlier" ] || row "earlier player playing (median of 3)" "$(medians "$work/playing.earlier")"
awk -v p="${player_shown%% *}" -v f="${scrolling_shown%% *}" \
  'BEGIN {printf "player shown / scrolling floor: %.2f (meant to be at most 1.10)\n", p / f}'
awk -v p="${player_playing%% *}" -v f="${floor_playing%% *}" \
  'BEGIN {printf "player playing / Qt 6 + libmpv playing floor: %.2f (meant to be at most 1.00)\n", p / f}'
[ "$where" = openbox ] && echo "(without a window manager, windowminimize leaves a window shown, so the minimised rows ran under openbox)"
exit 0
