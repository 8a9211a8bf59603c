#!/usr/bin/env bash
# Configures and builds the tests once more with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets, into build-sanitized/ or
# the folder given. Benchmarks are left out: their figures mean nothing here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitized}
CC=clang-19 CXX=clang++-19 cmake -S . -B "$build" -G Ninja -DCORVALA_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "${CORVALA_BUILD_JOBS:-$(nproc)}"
