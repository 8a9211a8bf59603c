#!/usr/bin/env bash
# The layer rules (layering_check.py) on a copy of the tree, configured only,
# under Ninja and under CMake's default generator (what `cmake -S . -B build`
# makes): the tree as it is keeps them, and each fault planted in the copy,
# one at a time, is reported.
# Usage: layering_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
checker=$(dirname "$(realpath "$0")")/layering_check.py
source "$source_dir/scripts/smoke-common.sh"

# The copy: every top-level entry but the hidden ones and build folders.
tree=$work/tree
mkdir "$tree"
for entry in "$source_dir"/*; do
  [ -e "$entry/CMakeCache.txt" ] || cp -r "$entry" "$tree/"
done

configure() { # BUILD GENERATOR (empty for the default)
  local generator=()
  [ -z "$2" ] || generator=(-G "$2")
  mkdir -p "$1"
  # The whole graph in one file, none per target.
  printf 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' \
    >"$1/CMakeGraphVizOptions.cmake"
  env -u CMAKE_GENERATOR cmake -S "$tree" -B "$1" "${generator[@]}" --graphviz="$1/layers.dot" >"$1.log" 2>&1 \
    || { tail -n 20 "$1.log"; fail "${2:-the default generator}: the configure failed"; }
}

check() { # BUILD: prints the check's output, returns its exit status
  "$checker" "$tree" "$1" "$1/layers.dot" 2>&1
}

expect_kept() { # BUILD WHAT
  local out
  if out=$(check "$1"); then echo "$2: layers kept"; else miss "$2: $out"; fi
}

expect_fault() { # BUILD WHAT EXPECTED-LINE-PART
  local out status=0
  out=$(check "$1") || status=$?
  if [ "$status" -ne 1 ]; then
    miss "$2: not caught (exit $status): $out"
  elif ! grep -qF -- "$3" <<<"$out"; then
    miss "$2: reported, but not as \"$3\": $out"
  else
    echo "$2: caught"
  fi
}

# plant_include FILE LINE: the line on top of FILE until unplant.
plant_include() {
  [ -f "$tree/$1" ] || fail "no $1 to plant a fault in"
  cp "$tree/$1" "$work/unplanted"
  sed -i "1i $2" "$tree/$1"
  planted=$1
}
unplant() { mv "$work/unplanted" "$tree/$planted"; }

for generator in Ninja ""; do
  name=${generator:-default generator}
  build=$work/build-${generator:-default}
  configure "$build" "$generator"
  [ -n "$generator" ] || [ -f "$build/Makefile" ] || fail "the default generator wrote no Makefile"
  expect_kept "$build" "$name, the tree as it is"

  plant_include player/player.cpp '#include <QWidget>'
  expect_fault "$build" "$name, a widget header in a logic file" \
    "player/player.cpp of the logic library corvala_player includes the widget header <QWidget>"
  unplant
  plant_include playlist/playlist.cpp '#include "skin_form.h"'
  expect_fault "$build" "$name, a window's header in a logic file" \
    "playlist/playlist.cpp of the logic library corvala_playlist includes the widget header <QWidget> through skin/skin_form.h"
  unplant
  plant_include schedule/task_record.cpp '#include "start_up.h"'
  expect_fault "$build" "$name, an include of app/" "schedule/task_record.cpp includes start_up.h, a header of app/"
  unplant
  plant_include player/player.cpp '#include <mpv/client.h>'
  expect_fault "$build" "$name, libmpv above platform/" "player/player.cpp includes <mpv/client.h>, which only platform/ includes"
  unplant
  plant_include platform/ini_file.cpp '#include "player.h"'
  expect_fault "$build" "$name, a feature header in platform/" "platform/ini_file.cpp includes player.h, a header of player/"
  unplant

  cp "$tree/service/CMakeLists.txt" "$work/service-cmake"
  echo 'target_link_libraries(corvala_scheduler PRIVATE Qt6::Widgets)' >>"$tree/service/CMakeLists.txt"
  configure "$build" "$generator"
  expect_fault "$build" "$name, Qt6::Widgets linked into the service" \
    "corvala-service of service/ links Qt6::Widgets: corvala-service -> corvala_scheduler -> Qt6::Widgets"
  mv "$work/service-cmake" "$tree/service/CMakeLists.txt"
done
summary
