#!/usr/bin/env bash
# Pictures of the program under a private X server: the main window in normal
# and mini mode, playing and stopped; the playlist window on its list (a few
# entries), task and about pages; the Create Playlist dialog, drawn offscreen by
# its test. Usage: tools/screenshots/take-screenshots.sh [OUTDIR [BUILD_DIR]]
# (build first with scripts/build.sh; BUILD_DIR defaults to build/).
# Writes main-{normal,mini}-{playing,stopped}.png,
# playlist-{list,tasks,about}.png, task-editor.png, create-playlist.png and
# icons.png (the program's icon at each size, as the build drew it),
# styles/ (every dialog and settings page with the default, Windows and Fusion
# widget styles and with a bigger desktop font, which must be equal; see
# dialog-styles.sh) and
# menu-entry.png (the desktop entry as a menu of openbox shows it) and
# overview.png (the README's picture, doc/overview.png).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/program-copy.sh"
source "$top/scripts/running-programs.sh"
build=$(realpath -m "${2:-$top/build}")
out=$(realpath -m "${1:-$build/screenshots}")
corvala=$build/bin/corvala
probe=$build/tool-bin/x_window_probe
mkdir -p "$out"

work=$(mktemp -d)
pids=()
# The player starts a companion of its own when it finds no user manager.
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; end_running "$work/corvala-service"; rm -rf "$work"; }
trap cleanup EXIT

# With its companion beside it, so that the task page shows the next time
# rather than why no task can play; whatever it installs stays in the work folder.
copy_programs "$corvala" "$build/bin/corvala-service" "$work/"
export XDG_CONFIG_HOME="$work/config"
sox -n -r 44100 -c 2 "$work/Morning Tone.wav" synth 120 sine 440 vol 0.2
# The rest only fill the list, so small ones do.
sox -n -r 8000 -c 1 "$work/Evening Bells.wav" synth 95 sine 660 vol 0.2
sox -n -r 8000 -c 1 "$work/Rain on the Roof.wav" synth 241 pinknoise vol 0.1
sox -n -r 8000 -c 1 "$work/Short Chime.wav" synth 4 sine 880 vol 0.2
for name in "Morning Tone" "Evening Bells" "Rain on the Roof" "Short Chime"; do
  printf '%s\r\n' "$work/$name.wav"
done > "$work/default.m3u"
{
  printf 'Enabled*07:30:00*EveryDay********60*0*30*120*5*%s*Wake up\r\n' "$work/default.m3u"
  printf 'Disabled*19:05:00**Mon****Fri***-1*-1*30*100*0**Evening bells\r\n'
  printf 'Enabled*06:00:00*2027-1-5********30*-1*30*90*2**New year run\r\n'
} > "$work/autoplay.dat"

start_private_x "$work"
(cd "$work" && exec ./corvala) >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do "$probe" CORVALA >/dev/null 2>&1 && break; sleep 0.1; done

key() {
  local id
  id=$("$probe" "$2" | awk '{print $7}')
  xdotool windowfocus --sync "$id"
  xdotool key "$1"
  sleep "${3:-1.5}"
}
shot() {
  local x y w h
  read -r x y w h _ < <("$probe" "$2")
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$1.png"
  echo "$out/$1.png"
}

shot main-normal-stopped CORVALA
key ctrl+p CORVALA 3.5
shot main-normal-playing "1. Morning Tone"
key w "1. Morning Tone"
shot main-mini-playing "1. Morning Tone"
key ctrl+s "1. Morning Tone"
shot main-mini-stopped "No MP3 Playing..."

# The playlist window, shown from the main window, then its tabs clicked at
# their places on its face (list, about and ab at y 32, 56 x 26 each).
key ctrl+l "No MP3 Playing..."
shot playlist-list "CORVALA Playlist"
tab() {
  local x y
  read -r x y _ < <("$probe" "CORVALA Playlist")
  xdotool mousemove $((x + $1 + 28)) $((y + 32 + 13)) click 1
  sleep 1
}
tab 67
# The first task selected, so that its properties and next time show (the
# page at 11,56; the list at 8,24 in it), then Edit (at 240,88).
read -r x y _ < <("$probe" "CORVALA Playlist")
xdotool mousemove $((x + 11 + 60)) $((y + 56 + 24 + 6)) click 1
sleep 0.5
shot playlist-tasks "CORVALA Playlist"
xdotool mousemove $((x + 11 + 266)) $((y + 56 + 100)) click 1
sleep 1.5
shot task-editor "Auto Playing Task"
xdotool key Escape
sleep 0.5
tab 123
shot playlist-about "CORVALA Playlist"

# The Create Playlist dialog is drawn by its test, offscreen.
CORVALA_PICTURE_DIR=$out QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work "$build/tests/task_list_window_tests" \
  --gtest_filter='*DrawsTheListOnItsGround*' >/dev/null
[ -s "$out/create-playlist.png" ] || { echo "the Create Playlist picture was not drawn" >&2; exit 1; }
echo "$out/create-playlist.png"
montage "$build"/main_window/icons/corvala-{16,22,24,32,48,64,128,256}.png -background '#d8ddd8' -gravity south \
  -geometry +6+6 -tile x1 "$out/icons.png"
echo "$out/icons.png"

# Every dialog and settings page once more with QT_STYLE_OVERRIDE=Windows and
# Fusion and with a bigger desktop font, each equal to the default one pixel for pixel.
"$top/tools/screenshots/dialog-styles.sh" "$out/styles" "$build"

# The desktop entry in a menu: openbox, on its own X server, given a root menu
# made of the entry's name, generic name and icon, shown by a right click.
entry=$top/app/corvala.desktop
field() { sed -n "s/^$1=//p" "$entry" | head -n1; }
mkdir -p "$work/menu/openbox"
cat >"$work/menu/openbox/menu.xml" <<MENU
<?xml version="1.0" encoding="UTF-8"?>
<openbox_menu xmlns="http://openbox.org/3.4/menu">
  <menu id="root-menu" label="Applications">
    <separator label="Audio"/>
    <item label="$(field Name) ($(field GenericName))" icon="$build/main_window/icons/corvala-48.png">
      <action name="Execute"><command>$(field Exec)</command></action>
    </item>
  </menu>
</openbox_menu>
MENU
HOME="$work/menu" XDG_CONFIG_HOME="$work/menu" openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
xdotool mousemove 700 500 click 3
sleep 1
import -window root -crop 240x80+700+500 +repage "$out/menu-entry.png"
echo "$out/menu-entry.png"

# The README's picture: the main window playing beside the playlist window's
# task page (kept in the repository as doc/overview.png).
convert "$out/main-normal-playing.png" "$out/playlist-tasks.png" -background none -gravity north +append "$out/overview.png"
echo "$out/overview.png"
