#!/usr/bin/env bash
# A long fuzz session: runs each fuzz target of the sanitized build for the
# seconds given (600 unless told), at most CORVALA_FUZZ_JOBS (4) at once, on
# its seed corpus and on what earlier runs found. Inputs that break a target
# are kept as build-sanitized/fuzz/<reader>/crash-*; the exit status tells
# whether there were any.
# Usage: scripts/fuzz.sh [SECONDS [READER...]]   (after scripts/build-sanitized.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=${CORVALA_SANITIZED_BUILD:-build-sanitized}
jobs=${CORVALA_FUZZ_JOBS:-4}
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for program in "$build"/fuzz/*_fuzz; do
    name=$(basename "$program")
    readers+=("${name%_fuzz}")
  done
fi

run() {
  local reader=$1 work="$build/fuzz/$1"
  local options
  options=$(cat "$work/options")
  # shellcheck disable=SC2086 # the options file holds flags
  "$build/fuzz/${reader}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 $options \
    -print_final_stats=1 -artifact_prefix="$work/" \
    "$work/corpus" "tests/fuzz/corpus/$reader" >"$work/session.log" 2>&1 || true
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/session.log" | grep -o '[0-9]*$' || echo 0)
  echo "$reader: ${runs:-0} runs in ${seconds}s, $(find "$work" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l) finding(s) kept"
}

for reader in "${readers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run "$reader" &
done
wait

if compgen -G "$build/fuzz/*/crash-*" >/dev/null || compgen -G "$build/fuzz/*/leak-*" >/dev/null \
   || compgen -G "$build/fuzz/*/timeout-*" >/dev/null || compgen -G "$build/fuzz/*/oom-*" >/dev/null; then
  echo "findings: $(ls "$build"/fuzz/*/{crash,leak,timeout,oom}-* 2>/dev/null | tr '\n' ' ')"
  exit 1
fi
