#!/usr/bin/env bash
# Times the real player's start against a bare Qt window of its size, linked
# with libmpv like the player and with Qt alone, under a private X server:
# from exec to the first mapped window, and to the first frame drawn into it
# (the X server's DAMAGE report). A bare Qt window that draws one line of text
# ("bare_qt_text", as the player draws its title) is the floor of the first
# frame: the first text of a process reads the font configuration. The
# programs take turns, one start of each per round, each round in an order of
# its own, 11 rounds, each start from a fresh program folder (so
# the player reads no file an earlier start wrote); medians and the ratios to
# the bare windows, once without a session bus and once with a private one. An
# earlier build's player given as EARLIER joins the rounds, so that two
# builds are compared in one run. Then the resident memory of each, 5 s after start.
# Usage: [ROUNDS=N] bench/startup/run.sh [BUILD_DIR [EARLIER_CORVALA]]   (builds what it needs first; default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/private-session-bus.sh"
build=$(realpath -m "${1:-$top/build}")
earlier=${2:+$(realpath "$2")}
rounds=${ROUNDS:-11}   # more rounds resolve smaller differences
"$top/scripts/build.sh" "$build" >/dev/null
cmake --build "$build" --target bare_window bare_qt_window x_window_probe >/dev/null
probe=$build/tool-bin/x_window_probe

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/programs" "$work/runtime" "$work/starts"
chmod 700 "$work/runtime"
copy_programs "$build/bin/corvala" "$build/bin/corvala-service" "$work/programs/"
cp "$build/bench/bare_window" "$build/bench/bare_qt_window" "$work/programs/"
ln "$work/programs/bare_qt_window" "$work/programs/bare_qt_text"
[ -z "$earlier" ] || cp "$earlier" "$work/programs/corvala-earlier"
programs=(corvala ${earlier:+corvala-earlier} bare_window bare_qt_window bare_qt_text)

start_private_x "$work"
# Everything a start writes stays in the work folder: an installed player's
# companion writes its autostart entry under the configuration folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME"

# Ends what a start left running from its folder (the companion a player
# started there), by pid.
end_started_from() {
  local exe pid
  for exe in /proc/[0-9]*/exe; do
    pid=${exe#/proc/}
    pid=${pid%/exe}
    case $(readlink "$exe" 2>/dev/null) in "$1"/*) kill "$pid" 2>/dev/null || true ;; esac
  done
}

# Prints a fresh folder holding PROGRAM, and a player's companion beside it as in an installed player.
fresh_folder() {
  local folder
  folder=$(mktemp -d "$work/starts/XXXX")
  ln "$work/programs/$1" "$folder/$1"
  if [ "${1#corvala}" != "$1" ]; then
    ln "$work/programs/corvala-service" "$folder/corvala-service"
    [ ! -f "$work/programs/corvala-tags.so" ] || ln "$work/programs/corvala-tags.so" "$folder/corvala-tags.so"
  fi
  echo "$folder"
}

# What PROGRAM is started with: the text window is the bare one drawing its line.
arguments_of() { [ "$1" != bare_qt_text ] || echo --scroll; }

# Milliseconds from exec of PROGRAM to its mapped window and to its first frame, on one line.
time_start() {
  local folder
  folder=$(fresh_folder "$1")
  # What the programs say (a player's companion starts after the first frame) goes to a log.
  # shellcheck disable=SC2046 # no arguments or one word
  if ! (cd "$folder" && "$probe" --frame "./$1" $(arguments_of "$1")) 2>>"$work/starts.log"; then
    tail -n 5 "$work/starts.log" >&2
    return 1
  fi
  end_started_from "$folder"
  rm -rf "$folder"
}

# The median of column $1 of the lines read.
median() { awk -v c="$1" '{print $c}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One set of rounds; prints the medians and the ratios under the heading $1.
rounds() {
  local program
  for program in "${programs[@]}"; do : >"$work/$program.ms"; done
  local round
  # Each round takes the programs in an order of its own (the same in every
  # run), so that no program always follows the same one and inherits what it
  # left warm or cold: turning the order only would keep each one's predecessor.
  for round in $(seq 1 "$rounds"); do
    for program in $(printf '%s\n' "${programs[@]}" | awk -v seed="$round" 'BEGIN {srand(seed)} {print rand(), $0}' | sort -n | cut -d' ' -f2); do
      time_start "$program" >>"$work/$program.ms"
    done
  done
  echo "$1: medians of $rounds starts taken in turn (ms), to the mapped window and to the first frame"
  local bare qt text
  bare=$(median 1 <"$work/bare_window.ms")
  qt=$(median 1 <"$work/bare_qt_window.ms")
  text=$(median 2 <"$work/bare_qt_text.ms")
  for program in "${programs[@]}"; do
    awk -v n="$program" -v m="$(median 1 <"$work/$program.ms")" -v f="$(median 2 <"$work/$program.ms")" \
      -v b="$bare" -v q="$qt" -v t="$text" \
      'BEGIN {printf "  %-16s mapped %5.1f  / bare+mpv %.2f  / bare Qt %.2f    first frame %5.1f  / bare Qt with text %.2f\n",
              n, m, m / b, m / q, f, f / t}'
  done
}

start_private_bus "$work"
# No session bus: neither an address nor the user bus socket.
(unset DBUS_SESSION_BUS_ADDRESS && rounds "no session bus")
rounds "private session bus"

resident() {
  local folder pid
  folder=$(fresh_folder "$1")
  # shellcheck disable=SC2046 # no arguments or one word
  (cd "$folder" && exec "./$1" $(arguments_of "$1")) >/dev/null 2>&1 &
  pid=$!
  sleep 5
  awk -v n="$1" '/VmRSS/ {printf "  %-16s %s %s\n", n, $2, $3}' /proc/$pid/status
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  end_started_from "$folder"
  rm -rf "$folder"
}
echo "resident memory 5 s after start, private session bus"
for program in "${programs[@]}"; do resident "$program"; done
