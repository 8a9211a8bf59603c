#!/usr/bin/env bash
# Times the real player against a bare Qt window linked with libmpv, under a
# private X server: start-up to the mapped window (median of 10), resident
# memory 5 s after start, and CPU over 20 s idle with the title scrolling.
# Usage: bench/startup/run.sh [BUILD_DIR]   (builds what it needs first; default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$top/build}")
"$top/scripts/build.sh" "$build" >/dev/null
cmake --build "$build" --target bare_window x_window_probe >/dev/null
probe=$build/tool-bin/x_window_probe

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
cp "$build/bin/corvala" "$build/bench/bare_window" "$work/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
export QT_QPA_PLATFORM=xcb

# Milliseconds from exec to the window being mapped.
start_ms() {
  local program=$1 title=$2 t0 t1 pid
  t0=$(date +%s%N)
  (cd "$work" && exec "./$program") >/dev/null 2>&1 &
  pid=$!
  until "$probe" "$title" >/dev/null 2>&1; do sleep 0.002; done
  t1=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (t1 - t0) / 1000000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

player=$(for _ in $(seq 10); do start_ms corvala CORVALA; done | median)
bare=$(for _ in $(seq 10); do start_ms bare_window BARE; done | median)
echo "start-up to mapped window, median of 10: corvala ${player} ms, bare window ${bare} ms," \
     "ratio $(awk -v a="$player" -v b="$bare" 'BEGIN {printf "%.2f", a / b}')"

(cd "$work" && exec ./corvala) >/dev/null 2>&1 &
pid=$!
pids+=($pid)
sleep 5
echo "resident memory 5 s after start: $(awk '/VmRSS/ {print $2, $3}' /proc/$pid/status)"
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
before=$(ticks)
sleep 20
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "CPU over 20 s idle: $(awk -v d=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.3f", d / hz / 20 * 100}') % of one core"
