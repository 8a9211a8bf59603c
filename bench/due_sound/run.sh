#!/usr/bin/env bash
# Times how late a scheduled task is heard: from its due time to the first
# sound, with the real companion service and the real player under a private
# X server, sound server and session bus (no user manager). Two cases, five
# runs each: a fresh start (no player runs) and a hand-over (an idle player
# runs and takes the launch over the bus). The launch itself waits 500 ms
# before it plays. With a second build folder, the same figures of that build
# beside this one's (build it first, e.g. an older commit in a temporary
# worktree: git worktree add /tmp/previous COMMIT && /tmp/previous/scripts/build.sh),
# the builds taken in turn in each round. A third figure: the silence when a
# plain start with the display takes over from a player without a window.
# Usage: bench/due_sound/run.sh [BUILD_DIR [PREVIOUS_BUILD_DIR]]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/running-programs.sh"
build=$(realpath -m "${1:-$top/build}")
previous=${2:+$(realpath -m "$2")}
"$top/scripts/build.sh" "$build" >/dev/null
probe=$build/tool-bin/sound_probe

work=$(mktemp -d)
pids=()
service_pid=
end_all() {
  [ -n "$service_pid" ] && { kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; }
  service_pid=
  end_running "$work/*/corvala" "$work/*/corvala-service"
  sleep 0.5
}
cleanup() { end_all; for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

sox -n -r 44100 -c 2 "$work/tone.wav" synth 30 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
start_private_x "$work"
start_private_sound "$work"
start_private_bus "$work"
export XDG_CONFIG_HOME="$work/config"

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
sleep_until() { sleep "$(awk -v t="$1" -v now="$(date +%s.%N)" 'BEGIN {d = t - now; printf "%.3f", (d > 0 ? d : 0)}')"; }

# One run in the folder $1: a task due 3 s after the service's start; the
# probe's stand-in program is started at the due time, so its "ms from exec
# to the first sound" is the lateness.
late_ms() {
  local dir=$1 due due_text
  due=$(($(date +%s) + 3))
  due_text=$(date -d "@$due" +%H:%M:%S)
  printf 'Enabled*%s*EveryDay********5*-1*0*100*0*%s*Bench\r\n' "$due_text" "$work/task.m3u" >"$dir/autoplay.dat"
  rm -f "$dir/lastrun.dat"
  "$dir/corvala-service" >>"$dir/service.log" 2>&1 &
  service_pid=$!
  sleep_until "$due"
  "$probe" first --timeout 15 -- sleep 30 </dev/null 2>>"$dir/probe.log" || echo "silent"
}

# A player without a window plays a task; a plain start with the display
# comes at $1's second second. Prints the ms of silence in the 4 s from that
# start (this build: the taker goes on with the clip; an older build hands
# the start to the windowless player, which never stopped).
handover_gap_ms() {
  local dir=$1 heard
  (cd "$dir" && unset DISPLAY && exec ./corvala "-1*-1*0*100*0*$work/task.m3u") >>"$dir/windowless.log" 2>&1 &
  sleep 2
  (cd "$dir" && exec ./corvala) >>"$dir/player.log" 2>&1 &
  heard=$("$probe" listen 4 | awk '{print $2}')
  echo $((4000 - heard))
}

names=(this)
[ -n "$previous" ] && names+=(previous)
declare -A fresh handed gap
for name in "${names[@]}"; do
  mkdir -p "$work/$name"
  from=$build
  [ "$name" = previous ] && from=$previous
  copy_programs "$from/bin/corvala" "$from/bin/corvala-service" "$work/$name/"
done
# Each round takes every build in turn, so that a change of the machine's load
# falls on all of them alike.
for _ in $(seq 5); do
  for name in "${names[@]}"; do
    dir=$work/$name
    fresh[$name]+=" $(late_ms "$dir")"
    end_all
    (cd "$dir" && exec ./corvala) >>"$dir/player.log" 2>&1 &
    sleep 3   # the idle player's windows are up and it serves its bus name
    handed[$name]+=" $(late_ms "$dir")"
    end_all
    gap[$name]+=" $(handover_gap_ms "$dir")"
    end_all
  done
done

echo "first sound after the due time, and the silence when a player with a window takes over from one without, five rounds:"
for name in "${names[@]}"; do
  # shellcheck disable=SC2086
  echo "$name: fresh start${fresh[$name]} ms (median $(median ${fresh[$name]})); hand-over${handed[$name]} ms" \
    "(median $(median ${handed[$name]})); silence at the take-over${gap[$name]} ms (median $(median ${gap[$name]}))"
done
exit 0
