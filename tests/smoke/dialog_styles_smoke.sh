#!/usr/bin/env bash
# Every dialog and settings page of the real player drawn the same whatever
# widget style QT_STYLE_OVERRIDE sets (tools/screenshots/dialog-styles.sh),
# its pictures in a folder of this run's own, so that two runs at once never
# compare each other's. When a picture differs they are kept to be looked at.
# Usage: dialog_styles_smoke.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
source "$top/scripts/smoke-common.sh"

if ! "$top/tools/screenshots/dialog-styles.sh" "$work/pictures" "$build"; then
  kept=$(mktemp -d)
  cp -r "$work/pictures/." "$kept/" 2>/dev/null || true
  miss "a picture differs between widget styles, or none could be taken; what was taken is kept in $kept"
fi
summary
