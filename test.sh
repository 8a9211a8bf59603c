#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the tests
# once more with AddressSanitizer and UndefinedBehaviorSanitizer and runs them
# with each fuzz target for its bounded time. Fails when any of it fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
status=0
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600) || status=1
scripts/build-sanitized.sh
(cd build-sanitized && ctest --output-on-failure --parallel "$(nproc)" --timeout 600) || status=1
exit "$status"
