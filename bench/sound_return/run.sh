#!/usr/bin/env bash
# Times how soon the player is heard again once its sound server is back: the
# real player plays a scheduled task on a private sound server under a private
# X server; the server is killed and, after an absence of 2 to 3.6 s (so that
# its return meets the player's retries at different points of their back-off),
# started again on the same socket. Then a launch that comes while the server
# is not up yet, and the server started 2 s later. Five runs of each, on
# PulseAudio and on PipeWire with WirePlumber and pipewire-pulse where that
# starts. The figure is from the server's start to the first sound, heard by a
# probe started just before the server; the server's own start-up is in it.
# Usage: bench/sound_return/run.sh [BUILD_DIR]   (builds what it needs first; default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/running-programs.sh"
build=$(realpath -m "${1:-$top/build}")
"$top/scripts/build.sh" "$build" >/dev/null
probe=$build/tool-bin/sound_probe

work=$(mktemp -d)
pids=()
player_pid=
end_player() {
  [ -n "$player_pid" ] && { kill "$player_pid" 2>/dev/null || true; wait "$player_pid" 2>/dev/null || true; }
  player_pid=
}
cleanup() {
  end_player
  end_running "$work/corvala"
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

copy_programs "$build/bin/corvala" "$work/"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 300 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"
start_private_x "$work"

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# A launch with no stop: the task plays until the bench ends it.
start_launch() {
  (cd "$work" && exec ./corvala "-1*-1*0*200*0*$work/task.m3u") >>"$work/player.log" 2>&1 &
  player_pid=$!
}

# Starts the server again and sets $heard to the ms from its start to the
# first sound. Not in a subshell: the server's pids stay known, to end it.
heard_after_start() {
  "$probe" wait --timeout 15 >"$work/figure" 2>>"$work/probe.log" &
  local probe_pid=$!
  run_private_sound >/dev/null
  if wait "$probe_pid"; then heard=$(cat "$work/figure"); else heard=silent; fi
}

# Prints "KIND: return ... ms (median); launch before the server ... ms (median)".
measure() {
  local kind=$1 returned=() launched=()
  mkdir "$work/$kind"
  if ! start_private_sound "$work/$kind" "$kind" 2>>"$work/$kind.log"; then
    echo "$kind: not measured, its private server does not start here"
    return
  fi
  start_launch
  "$probe" listen 2 >/dev/null   # playing, heard
  for away in 2.0 2.4 2.8 3.2 3.6; do
    end_private_sound
    sleep "$away"
    heard_after_start
    returned+=("$heard")
  done
  end_player
  for _ in $(seq 5); do
    end_private_sound
    start_launch
    sleep 2
    heard_after_start
    launched+=("$heard")
    end_player
  done
  end_private_sound
  echo "$kind: server back while playing ${returned[*]} ms (median $(median "${returned[@]}"));" \
       "launch before the server ${launched[*]} ms (median $(median "${launched[@]}"))"
}

echo "first sound after the sound server's start, five runs each:"
measure pulseaudio
if missing=$(private_pipewire_missing | paste -sd "," -) && [ -n "$missing" ]; then
  echo "pipewire: not measured, $missing"
else
  measure pipewire
fi
exit 0
