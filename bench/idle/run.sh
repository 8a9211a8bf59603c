#!/usr/bin/env bash
# Idle cost under a private X server: the CPU time of the player idling with
# its title scrolling, shown and minimised, against a bare Qt window with an
# empty 50 ms timer (the floor for a window that does something every 50 ms)
# and, shown, against a bare Qt window of the same size that scrolls a line
# of text one pixel every 50 ms (the fair floor of a scrolling title; the
# player is meant to stay within 1.1 times it), and the X server's CPU time
# over the same 30 s. CPU time is the sum over all
# threads of /proc/PID/task/*/schedstat, each program measured alone after 5 s
# to settle. Usage: bench/idle/run.sh [BUILD_DIR]   (builds what it needs first)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
build=$(realpath -m "${1:-$top/build}")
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
cp "$build/bin/corvala" "$build/bench/bare_window" "$work/"

start_private_x "$work"
xvfb=${pids[-1]}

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

# Prints "program-ms xvfb-ms": CPU time over the next $seconds s.
measure() {
  local p0 x0 p1 x1
  sleep 5
  p0=$(cpu_ns "$program_pid")
  x0=$(cpu_ns "$xvfb")
  sleep "$seconds"
  p1=$(cpu_ns "$program_pid")
  x1=$(cpu_ns "$xvfb")
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) 'BEGIN {printf "%.1f %.1f", p / 1e6, x / 1e6}'
}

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
printf '%-34s %10s %10s\n' "" "process" "Xvfb"
row() { read -r p x <<<"$2"; printf '%-34s %10s %10s\n' "$1" "$p" "$x"; }
row "player, shown, title scrolling" "$player_shown"
row "player, minimised" "$player_minimised"
row "empty 50 ms timer, shown" "$bare_shown"
row "empty 50 ms timer, minimised" "$bare_minimised"
row "text scrolled every 50 ms, shown" "$scrolling_shown"
awk -v p="${player_shown%% *}" -v f="${scrolling_shown%% *}" \
  'BEGIN {printf "player shown / scrolling floor: %.2f (meant to be at most 1.10)\n", p / f}'
[ "$where" = openbox ] && echo "(without a window manager, windowminimize leaves a window shown, so the minimised rows ran under openbox)"
exit 0
