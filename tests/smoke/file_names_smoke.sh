#!/usr/bin/env bash
# The real player with files whose names are not UTF-8 (Latin-1 bytes, as
# music copied from an old FAT disk has), under a private X server, session bus
# and sound server. Each is given on the command line (as Open With gives it),
# read from a Latin-1 playlist (its own name Latin-1 too) handed to the running
# player, opened by a file URL over MPRIS2, and named by a launch's playlist:
# each plays, is heard, shows with replacement characters, and default.m3u
# holds its bytes as they are, the same after a restart. A missing file named
# on the command line is said to be missing and the player starts as usual.
# Usage: file_names_smoke.sh CORVALA X_WINDOW_PROBE SOUND_PROBE
set -euo pipefail
corvala=$1
window_probe=$2
sound_probe=$3

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"

copy_programs "$corvala" "$work/corvala"
music=$work/music
mkdir -p "$music" "$work/elsewhere" "$music/d"$'\xfc'"r"
# Latin-1 names: \xff\xfe and \xe9 are no UTF-8; über.mp3 is a UTF-8 name that
# the Latin-1 playlist writes as \xfcber.mp3.
bad=$music/bad-$'\xff\xfe'-name.mp3
cafe=$music/caf$'\xe9'.mp3
inner=$music/d$'\xfc'r/x$'\xe4'.mp3
uber=$music/über.mp3
tone=440
for clip in "$bad" "$cafe" "$inner" "$uber"; do
  sox -n -r 44100 -c 1 "$work/tone.wav" synth 60 sine "$tone" gain -12
  lame --quiet -b 64 "$work/tone.wav" "$clip"
  tone=$((tone + 110))
done
rm "$work/tone.wav"
playlist=$music/l$'\xef'ste.m3u
printf 'caf\xe9.mp3\r\nd\xfcr/x\xe4.mp3\r\n\xfcber.mp3\r\n' >"$playlist"
# As a user reads them: each byte that is not UTF-8 is U+FFFD.
shown() { LC_ALL=C sed 's/\xff\|\xfe\|\xe9\|\xe4\|\xef/\xef\xbf\xbd/g' <<<"$1"; }

start_private_x "$work" || fail "Xvfb did not start"
start_private_bus "$work" || fail "the private session bus did not start"
start_private_sound "$work" || fail "the sound server did not start"

heard() { "$sound_probe" listen "$1" | awk '{print $2}'; }
expect_heard() {
  local loud
  loud=$(heard 2)
  [ "$loud" -ge 1500 ] || miss "$1: only $loud of 2000 ms heard"
  echo "$1: $loud of 2000 ms heard"
}
# default.m3u byte for byte: the paths given, each ended by CR LF.
expect_default_playlist() {
  local what=$1
  shift
  printf '%s\r\n' "$@" >"$work/expected.m3u"
  for _ in $(seq 30); do cmp -s "$work/expected.m3u" "$work/default.m3u" && break; sleep 0.1; done
  cmp -s "$work/expected.m3u" "$work/default.m3u" || {
    miss "$what: default.m3u is not as expected"
    od -c "$work/default.m3u" | head -n 20
    return 0
  }
  echo "$what: default.m3u holds the names byte for byte"
}
start_player() {
  "$work/corvala" "$@" >>"$work/player.log" 2>&1 &
  player_pid=$!
}
end_player() {
  kill "$player_pid"
  wait "$player_pid" 2>/dev/null || true
  player_pid=
}

# ---- On the command line, relative to another folder
(cd "$work/elsewhere" && exec "$work/corvala" "../music/${bad#"$music/"}") >"$work/player.log" 2>&1 &
player_pid=$!
wait_for_window "$(shown '1. bad-'$'\xff\xfe''-name')"
expect_heard "given on the command line"
expect_default_playlist "given on the command line" "$bad"

# ---- A Latin-1 playlist handed to the running player
for _ in $(seq 50); do playerctl --player=corvala status >/dev/null 2>&1 && break; sleep 0.1; done
rc=0
timeout 10 "$work/corvala" "$playlist" >"$work/second.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || miss "the copy given the playlist ended with $rc"
wait_for_window "$(shown '2. caf'$'\xe9')"
expect_heard "the Latin-1 playlist's first entry"
expect_default_playlist "the Latin-1 playlist" "$bad" "$cafe" "$inner" "$uber"

# ---- A file URL over MPRIS2, as a desktop's media widget opens one
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.corvala /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Player.OpenUri "string:file://$work/music/d%FCr/x%E4.mp3" >/dev/null \
  || miss "OpenUri was not answered"
wait_for_window "$(shown '5. x'$'\xe4')"
expect_heard "opened by its URL"
expect_default_playlist "opened by its URL" "$bad" "$cafe" "$inner" "$uber" "$inner"

# ---- A missing file handed to the running player: said, and nothing else changes
rc=0
timeout 10 "$work/corvala" /no/such/file.mp3 >"$work/missing.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || miss "the copy given a missing file ended with $rc"
grep -q 'Cannot open file "/no/such/file.mp3"' "$work/missing.log" \
  || miss "the copy given a missing file did not say so: $(cat "$work/missing.log")"
kill -0 "$player_pid" 2>/dev/null || fail "the player ended after a missing file"
expect_default_playlist "after a missing file" "$bad" "$cafe" "$inner" "$uber" "$inner"

# ---- A restart reads the same names and plays them: a launch of the default playlist
end_player
start_player "-1*-1*0*100*0*"
wait_for_window "$(shown '1. bad-'$'\xff\xfe''-name')"
expect_heard "after a restart"
expect_default_playlist "after a restart" "$bad" "$cafe" "$inner" "$uber" "$inner"
end_player

# ---- A launch whose playlist has a Latin-1 name
start_player "-1*-1*0*100*0*$playlist"
wait_for_window "$(shown '1. caf'$'\xe9')"
expect_heard "a launch's Latin-1 playlist"
expect_default_playlist "a launch's Latin-1 playlist" "$cafe" "$inner" "$uber"
end_player

# ---- A missing file alone at start: said on the standard error, and the player starts as usual
: >"$work/player.log"
start_player /no/such/file.mp3
for _ in $(seq 50); do grep -q 'Cannot open file' "$work/player.log" && break; sleep 0.1; done
grep -q 'Cannot open file "/no/such/file.mp3": No such file or directory' "$work/player.log" \
  || miss "a missing file at start was not named on the standard error"
grep -q 'is not a valid integer value' "$work/player.log" && miss "a missing file was taken for a launch"
# The main window, and beside it the box that names the file.
windows=0
for _ in $(seq 100); do
  windows=$(xdotool search --onlyvisible --name '^CORVALA$' 2>/dev/null | wc -l)
  [ "$windows" -ge 2 ] && break
  sleep 0.1
done
[ "$windows" -ge 2 ] || miss "the main window and the box naming the missing file are not both shown"
sleep 2
kill -0 "$player_pid" 2>/dev/null || fail "the player given a missing file ended"
expect_default_playlist "a missing file at start" "$cafe" "$inner" "$uber"
echo "a missing file at start: named on the standard error and in a box, the player runs"
summary
