#!/usr/bin/env bash
# Idle cost of the companion service: 100 enabled tasks, none due within the
# next minutes; its CPU time in clock ticks (utime + stime of /proc/PID/stat)
# over 60 s after 2 s to settle (and its threads' run time in µs), and its resident memory beside the player's
# (the player idle under a private X server, 5 s after start). Both run from a
# temporary program directory on a private session bus.
# Usage: bench/service/run.sh [BUILD_DIR]   (builds what it needs first)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/private-session-bus.sh"
build=$(realpath -m "${1:-$top/build}")
"$top/scripts/build.sh" "$build" >/dev/null || { echo "the build in $build failed" >&2; exit 1; }
seconds=60

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
copy_programs "$build/bin/corvala-service" "$build/bin/corvala" "$work/"

start_private_x "$work"
start_private_bus "$work"

# 100 tasks of every form, all at least 10 minutes away.
first=$(($(date +%s) + 600))
for i in $(seq 0 99); do
  at=$(date -d "@$((first + i * 600))" +%H:%M:%S)
  case $((i % 5)) in
    0) frequency=EveryDay days='******' ;;
    1) frequency=2099-12-31 days='******' ;;
    2) frequency='' days='Mon**Wed**Fri**' ;;
    3) frequency=EveryMonth-31 days='******' ;;
    4) frequency=EveryYear-2-29 days='******' ;;
  esac
  printf 'Enabled*%s*%s*%s*60*-1*30*120*5**task %d\r\n' "$at" "$frequency" "$days" "$i"
done >"$work/autoplay.dat"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# All threads, in nanoseconds: finer than the ticks.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
resident() { awk '/VmRSS/ {print $2, $3}' "/proc/$1/status"; }

"$work/corvala-service" >"$work/service.log" 2>&1 &
service=$!
pids+=($service)
sleep 2
grep -q "100 task(s)" "$work/service.log" || { echo "the service did not take the 100 tasks:" >&2; cat "$work/service.log" >&2; exit 1; }
t0=$(ticks "$service")
n0=$(cpu_ns "$service")
sleep "$seconds"
t1=$(ticks "$service")
n1=$(cpu_ns "$service")
service_memory=$(resident "$service")

(cd "$work" && exec ./corvala) >/dev/null 2>&1 &
player=$!
pids+=($player)
sleep 5
player_memory=$(resident "$player")

echo "corvala-service idle with 100 tasks: $((t1 - t0)) CPU ticks over $seconds s ($(getconf CLK_TCK) ticks a second), $(((n1 - n0) / 1000)) µs"
echo "resident memory: corvala-service $service_memory, corvala (idle, shown) $player_memory"
