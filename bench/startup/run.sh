#!/usr/bin/env bash
# Times the real player against a bare Qt window linked with libmpv, under a
# private X server: start-up to the mapped window (median of 10) and resident
# memory 5 s after start (the idle CPU is bench/idle/run.sh's).
# Usage: bench/startup/run.sh [BUILD_DIR]   (builds what it needs first; default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
build=$(realpath -m "${1:-$top/build}")
"$top/scripts/build.sh" "$build" >/dev/null
cmake --build "$build" --target bare_window x_window_probe >/dev/null
probe=$build/tool-bin/x_window_probe

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
cp "$build/bin/corvala" "$build/bench/bare_window" "$work/"

start_private_x "$work"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Milliseconds from exec to the mapped window, the two programs taking turns.
: >"$work/corvala.ms"
: >"$work/bare.ms"
for _ in $(seq 10); do
  (cd "$work" && "$probe" --time ./corvala) >>"$work/corvala.ms"
  (cd "$work" && "$probe" --time ./bare_window) >>"$work/bare.ms"
done
player=$(median <"$work/corvala.ms")
bare=$(median <"$work/bare.ms")
echo "start-up to mapped window, median of 10: corvala ${player} ms, bare window ${bare} ms," \
     "ratio $(awk -v a="$player" -v b="$bare" 'BEGIN {printf "%.2f", a / b}')"

(cd "$work" && exec ./corvala) >/dev/null 2>&1 &
pid=$!
pids+=($pid)
sleep 5
echo "resident memory 5 s after start: $(awk '/VmRSS/ {print $2, $3}' /proc/$pid/status)"
