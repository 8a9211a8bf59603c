#!/usr/bin/env bash
# Times how late a scheduled task is heard: from its due time to the first
# sound, with the real companion service and the real player under a private
# X server, sound server and session bus (no user manager). Two cases, five
# runs each: a fresh start (no player runs) and a hand-over (an idle player
# runs and takes the launch over the bus). The launch itself waits 500 ms
# before it plays. With a second build folder, the same figures of that build
# beside this one's (build it first, e.g. an older commit in a temporary
# worktree: git worktree add /tmp/previous COMMIT && /tmp/previous/scripts/build.sh).
# Usage: bench/due_sound/run.sh [BUILD_DIR [PREVIOUS_BUILD_DIR]]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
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

# Prints "fresh: runs, median; hand-over: runs, median" for the build in $1.
measure() {
  local name=$1 from=$2 dir=$work/$1 fresh=() handed=()
  mkdir -p "$dir"
  cp "$from/bin/corvala" "$from/bin/corvala-service" "$dir/"
  for _ in $(seq 5); do
    fresh+=("$(late_ms "$dir")")
    end_all
  done
  for _ in $(seq 5); do
    (cd "$dir" && exec ./corvala) >>"$dir/player.log" 2>&1 &
    sleep 3   # the idle player's windows are up and it serves its bus name
    handed+=("$(late_ms "$dir")")
    end_all
  done
  echo "$name: fresh start ${fresh[*]} ms (median $(median "${fresh[@]}")); hand-over ${handed[*]} ms (median $(median "${handed[@]}"))"
}

echo "first sound after the due time, five runs each:"
measure this "$build"
[ -n "$previous" ] && measure previous "$previous"
exit 0
