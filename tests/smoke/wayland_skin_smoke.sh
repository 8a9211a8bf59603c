#!/usr/bin/env bash
# The real player natively on a private Wayland compositor (weston, headless,
# its output at the scale given, the player's own QT_SCALE_FACTOR when given)
# and weston's own screenshots: the main window
# appears, steady, and outside its face's shape shows the desktop, the corners
# of the window's box being weston's background as before the player started;
# the skin's mask colour (#006600) shows nowhere. The player says once that
# the compositor places its windows. The input region the player sets (its
# Wayland requests, WAYLAND_DEBUG) is the face's shape in the window's own
# coordinates: many rectangles, as large as the window at any scale.
# Skips (77) when weston or its screenshot client cannot run here.
# Usage: wayland_skin_smoke.sh CORVALA PICTURE_PROBE SCALE [QT_SCALE]
set -euo pipefail
corvala=$1
probe=$2
scale=$3
qt_scale=${4:-1}

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-wayland-server.sh"
source "$top/scripts/smoke-common.sh"

missing=$(private_wayland_missing)
command -v weston-screenshooter >/dev/null || missing+="${missing:+; }weston-screenshooter is not installed"
[ -z "$missing" ] || { echo "SKIP: $missing"; exit 77; }
# Screenshots need a renderer (the headless default draws nothing) and --debug,
# which opens the screenshot protocol to any client.
if ! start_private_wayland "$work" --use-pixman --debug --width=800 --height=600 --scale="$scale" 2>"$work/weston.err"; then
  echo "SKIP: weston cannot start here: $(tr '\n' ' ' <"$work/weston.err")"
  exit 77
fi
echo "weston runs on $WAYLAND_DISPLAY at scale $scale, the player at QT_SCALE_FACTOR $qt_scale"

shots=$work/shots
mkdir -p "$shots"
# weston's picture of its whole output, in $1.
shoot() {
  rm -f "$shots"/wayland-screenshot*.png
  (cd "$shots" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
  mv "$shots"/wayland-screenshot*.png "$1"
}
# The panel at the top keeps a clock, and no window is put over it.
below_panel=$((32 * scale))
# Shoots into $1 until three screenshots in a row agree on `changed $2` (the
# shell fades the desktop and each new window in); prints that.
shoot_steady() {
  local picture=$1 reference=$2 steady=0 seen= previous=
  for _ in $(seq 50); do
    shoot "$picture" || return 1
    previous=$seen
    seen=$("$probe" changed "$reference" "$picture" "$below_panel")
    if [ "$seen" = "$previous" ]; then
      steady=$((steady + 1))
      [ "$steady" -ge 2 ] && { echo "$seen"; return 0; }
    else
      steady=0
    fi
    sleep 0.2
  done
  return 1
}
# The desktop against its previous screenshot: steady once nothing changes.
shoot "$work/previous.png" || fail "weston took no screenshot"
for _ in $(seq 50); do
  shoot "$work/desktop.png" || fail "weston took no screenshot"
  [ "$("$probe" changed "$work/previous.png" "$work/desktop.png" "$below_panel")" = none ] && break
  cp "$work/desktop.png" "$work/previous.png"
  sleep 0.2
done

copy_programs "$corvala" "$work/corvala"
output=$work/player.out   # the player's output with its Wayland requests
show_more() { [ -s "$output" ] && { echo "the player's output, without its Wayland requests:"; grep -v '^\[' "$output" | tail -n 15; }; }
(cd "$work" && QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=$qt_scale WAYLAND_DEBUG=1 exec ./corvala) >"$output" 2>&1 &
player_pid=$!

# The window's box (its title line scrolls inside it) once it is steady.
box=none
for _ in $(seq 10); do
  box=$(shoot_steady "$work/player.png" "$work/desktop.png") || fail "the window's place and size are not steady"
  [ "$box" != none ] && break
  sleep 0.5
done
[ "$box" != none ] || fail "no window on the compositor"
read -r bx by bw bh <<<"$box"
echo "the window shows at $bx,$by ${bw}x$bh (output pixels)"
# The face is 340 pixels wide, so it is drawn at both scales.
[ "$bw" -eq $((340 * scale * qt_scale)) ] || miss "the window is $bw pixels wide, not the face's at scale $scale x $qt_scale"

masked=$("$probe" count "$work/player.png" 006600)
[ "$masked" -eq 0 ] || miss "the mask colour shows in $masked pixels"
for corner in "$bx $by" "$((bx + bw - 1)) $by" "$bx $((by + bh - 1))" "$((bx + bw - 1)) $((by + bh - 1))"; do
  read -r cx cy <<<"$corner"
  desktop=$("$probe" pixel "$work/desktop.png" "$cx" "$cy")
  shown=$("$probe" pixel "$work/player.png" "$cx" "$cy")
  [ "$shown" = "$desktop" ] || miss "the window's corner $cx,$cy shows $shown, not the desktop's $desktop"
done
# The face itself is drawn: its middle is not the desktop.
[ "$("$probe" pixel "$work/player.png" $((bx + bw / 2)) $((by + bh / 2)))" != \
  "$("$probe" pixel "$work/desktop.png" $((bx + bw / 2)) $((by + bh / 2)))" ] || miss "the face's middle shows the desktop"

# The rectangles of the region last made the surface's input region: "count right bottom".
input=$(awk '
  match($0, /create_region\(new id wl_region@[0-9]+\)/) { id = substr($0, RSTART + 31, RLENGTH - 32); n[id] = 0; r[id] = 0; b[id] = 0 }
  match($0, /wl_region@[0-9]+\.add\(/) {
    id = substr($0, RSTART + 10, RLENGTH - 15); split(substr($0, RSTART + RLENGTH), a, /[,)] */)
    n[id]++; if (a[1] + a[3] > r[id]) r[id] = a[1] + a[3]; if (a[2] + a[4] > b[id]) b[id] = a[2] + a[4] }
  match($0, /set_input_region\(wl_region@[0-9]+\)/) { id = substr($0, RSTART + 27, RLENGTH - 28); last = n[id] " " r[id] " " b[id] }
  END { print last }' "$output")
read -r rects right bottom <<<"${input:-0 0 0}"
echo "input region: $rects rectangles, ${right}x$bottom"
[ "$rects" -gt 4 ] || miss "the input region is not the face's shape ($rects rectangles)"
[ "$right" -eq $((bw / scale)) ] && [ "$bottom" -eq $((bh / scale)) ] ||
  miss "the input region is ${right}x$bottom, not the window's $((bw / scale))x$((bh / scale))"

said=$(grep -c '^corvala: on native Wayland the compositor decides' "$output" || true)
[ "$said" -eq 1 ] || miss "the compositor's placing is said $said times, not once"
kill -0 "$player_pid" 2>/dev/null || miss "the player ended"
summary
