#!/usr/bin/env bash
# Pictures of every dialog and settings page of the real player, once with the
# desktop's defaults, once each with QT_STYLE_OVERRIDE=Windows and Fusion, and
# once with a bigger desktop font and Qt's scaling off (QT_FONT_DPI=144
# QT_ENABLE_HIGHDPI_SCALING=0, what a desktop's font setting does), under a
# private X server; each must equal the default one pixel for pixel. Writes
# NAME-DESKTOP.png (NAME: playlist-tasks, playlist-about, task-editor,
# create-playlist, message-box; DESKTOP: default, Windows, Fusion, big-font)
# into OUTDIR and ends with 1 when any picture differs.
# Usage: tools/screenshots/dialog-styles.sh OUTDIR [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
out=$(realpath -m "$1")
build=$(realpath -m "${2:-$top/build}")
probe=$build/tool-bin/x_window_probe
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
copy_programs "$build/bin/corvala" "$work/"
start_private_x "$work"

tasks() {
  printf 'Enabled*07:30:00*EveryDay********60*0*30*120*5*%s*Wake up\r\n' "$work/default.m3u"
  printf 'Disabled*19:05:00**Mon****Fri***-1*-1*30*100*0**Evening bells\r\n'
}

wait_for() { for _ in $(seq 100); do "$probe" "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done; echo "no window '$1'" >&2; return 1; }
shot_at() { import -window root -crop "$3x$4+$1+$2" +repage "$5"; }
shot() {
  local x y w h
  wait_for "$1"
  sleep 0.5
  read -r x y w h _ < <("$probe" "$1")
  shot_at "$x" "$y" "$w" "$h" "$2"
}
click_in() {
  local x y
  read -r x y _ < <("$probe" "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
  sleep "${4:-1}"
}

pictures() {
  local style=$1 player main box
  rm -rf "$work/autoplay.dat"
  tasks >"$work/autoplay.dat"
  : >"$work/default.m3u"
  case $style in
    default) (cd "$work" && unset QT_STYLE_OVERRIDE && exec ./corvala) >"$work/player.log" 2>&1 & ;;
    big-font)
      (cd "$work" && unset QT_STYLE_OVERRIDE && QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0 exec ./corvala) \
        >"$work/player.log" 2>&1 & ;;
    *) (cd "$work" && QT_STYLE_OVERRIDE=$style exec ./corvala) >"$work/player.log" 2>&1 & ;;
  esac
  player=$!
  wait_for CORVALA
  main=$("$probe" CORVALA | awk '{print $7}')
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+l
  wait_for "CORVALA Playlist"
  click_in "CORVALA Playlist" $((67 + 28)) $((32 + 13))      # the task tab
  click_in "CORVALA Playlist" $((11 + 60)) $((56 + 24 + 6))   # the first task
  shot "CORVALA Playlist" "$out/playlist-tasks-$style.png"
  click_in "CORVALA Playlist" $((11 + 266)) $((56 + 100))     # Edit
  wait_for "Auto Playing Task"
  # The title edit's blinking cursor would be caught on in one picture and off
  # in another: the focus goes to the Every Day button, which is ticked already.
  click_in "Auto Playing Task" 80 72 0.5
  shot "Auto Playing Task" "$out/task-editor-$style.png"
  click_in "Auto Playing Task" $((350 + 11)) $((392 + 10))    # Create a new playlist
  shot "Create Playlist" "$out/create-playlist-$style.png"
  xdotool key Escape
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  click_in "CORVALA Playlist" $((123 + 28)) $((32 + 13))     # the about tab
  # Which control has the focus after a dialog closes is a matter of timing:
  # the page is taken with the main window active.
  xdotool windowfocus --sync "$main"
  sleep 0.5
  shot "CORVALA Playlist" "$out/playlist-about-$style.png"
  click_in "CORVALA Playlist" $((67 + 28)) $((32 + 13))
  # A write that fails: a folder where the task file was, then a task's mark switched.
  rm -f "$work/autoplay.dat"
  mkdir "$work/autoplay.dat"
  click_in "CORVALA Playlist" $((11 + 8 + 8)) $((56 + 24 + 6))
  for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --name '^CORVALA$' 2>/dev/null | grep -vx "$main" | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { echo "no message box with the $style style" >&2; return 1; }
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$box")"
  shot_at "$X" "$Y" "$WIDTH" "$HEIGHT" "$out/message-box-$style.png"
  xdotool key Return
  sleep 0.5
  kill "$player"
  wait "$player" 2>/dev/null || true
}

for style in default Windows Fusion big-font; do pictures "$style"; done

differ=0
for name in playlist-tasks playlist-about task-editor create-playlist message-box; do
  for style in Windows Fusion big-font; do
    pixels=$(compare -metric AE "$out/$name-default.png" "$out/$name-$style.png" null: 2>&1 || true)
    if [ "$pixels" = 0 ]; then
      echo "$name with $style: the same as the default"
    else
      echo "$name with $style: $pixels pixels differ from the default"
      differ=1
    fi
  done
done
exit $differ
