#!/usr/bin/env bash
# Builds and runs every benchmark: the playlist rebuild, the task page, the skin
# store, the start-up of the real player, its idle cost and its first sound, a
# task heard after its due time and after its sound server's return, and
# the companion service's start over a bad task file and its idle cost.
# Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
"$top/scripts/build.sh" "$build" >/dev/null
"$build/bench/playlist_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$build/bench/task_list_bench"
"$build/bench/skin_bench"
"$build/bench/service_load_bench"
"$top/bench/startup/run.sh" "$build"
"$top/bench/idle/run.sh" "$build"
"$top/bench/first_sound/run.sh" "$build"
"$top/bench/due_sound/run.sh" "$build"
"$top/bench/sound_return/run.sh" "$build"
"$top/bench/service/run.sh" "$build"
