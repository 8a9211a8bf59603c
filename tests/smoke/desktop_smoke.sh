#!/usr/bin/env bash
# The real player as the desktop reaches it, under a private X server, session
# bus and sound server. Open With: started on two files from another folder,
# the first plays with both in the list; a second copy given a third file hands
# it to the first and exits (its time is printed), and so does a copy given a
# launch command line, which the first then runs. MPRIS2: playerctl plays,
# pauses, skips, seeks, sets the volume and opens a file, and Quit ends the
# player; what it reads back matches the window's title and what is heard, and
# each change arrives as one PropertiesChanged (Seeked for the seek).
# A failed check does not stop the later ones, so one run shows them all.
# Usage: desktop_smoke.sh CORVALA X_WINDOW_PROBE SOUND_PROBE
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
mkdir "$work/music" "$work/elsewhere"
# A minute of tone each, named by an ID3v1 tag.
for clip in "a 440 Song_A Artist_A" "b 660 Song_B Artist_B" "c 550 Song_C Artist_C"; do
  read -r name tone title artist <<<"$clip"
  sox -n -r 44100 -c 1 "$work/music/$name.wav" synth 60 sine "$tone" gain -12
  lame --quiet -b 64 --id3v1-only --tt "${title/_/ }" --ta "${artist/_/ }" "$work/music/$name.wav" "$work/music/$name.mp3"
  rm "$work/music/$name.wav"
done

start_private_x "$work" || fail "Xvfb did not start"
start_private_bus "$work" || fail "the private session bus did not start"
start_private_sound "$work" || fail "the sound server did not start"

playerctl() { command playerctl --player=corvala "$@"; }
heard() { "$sound_probe" listen "$1" | awk '{print $2}'; }

# Signals the player sends from now on, one line per message part.
stdbuf -oL dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" "type='signal',path='/org/mpris/MediaPlayer2'" \
  >"$work/signals" 2>/dev/null &
pids+=($!)
mark=0
sent_since_mark() { tail -n "+$((mark + 1))" "$work/signals"; }
set_mark() { mark=$(wc -l <"$work/signals"); }

# $1 names the change; the rest are texts the one signal it sent must hold.
expect_one_signal() {
  local what=$1 member=PropertiesChanged new
  shift
  [ "$1" = Seeked ] && { member=Seeked; shift; }
  for _ in $(seq 30); do
    new=$(sent_since_mark)
    grep -q "member=$member" <<<"$new" && break
    sleep 0.1
  done
  sleep 0.3   # a second one would come at once
  new=$(sent_since_mark)
  local count
  count=$(grep -c "member=$member" <<<"$new" || true)
  [ "$count" -eq 1 ] || { miss "$what: $count $member signals, expected one"; return 0; }
  for text in "$@"; do
    grep -qF -- "$text" <<<"$new" || { miss "$what: the signal does not hold '$text'"; return 0; }
  done
  echo "$what: one $member${*:+, holding $*}"
}

# A playerctl command that changes the status ($2): it reads back, and one
# signal holds it (and the texts after it).
change_status() {
  set_mark
  playerctl "$1"
  [ "$(playerctl status)" = "$2" ] || miss "$1: the status is $(playerctl status)"
  expect_one_signal "$1" '"PlaybackStatus"' "\"$2\"" "${@:3}"
}

# ---- Open With
(cd "$work/elsewhere" && exec "$work/corvala" ../music/a.mp3 ../music/b.mp3) >"$work/player.log" 2>&1 &
player_pid=$!
wait_for_window "1. Artist A - Song A"
want="$work/music/a.mp3"$'\r\n'"$work/music/b.mp3"$'\r'
[ "$(cat "$work/default.m3u" 2>/dev/null)" = "$want" ] || miss "default.m3u does not hold a.mp3 and b.mp3 in order"
loud=$(heard 2)
[ "$loud" -ge 1500 ] || miss "only $loud of 2000 ms heard of a.mp3"
echo "opened with a.mp3 and b.mp3: a.mp3 plays ($loud of 2000 ms heard), both in the list"

for _ in $(seq 50); do playerctl status >/dev/null 2>&1 && break; sleep 0.1; done
set_mark
started=$(date +%s%N)
rc=0
(cd "$work/elsewhere" && timeout 10 "$work/corvala" ../music/c.mp3) >"$work/second.log" 2>&1 || rc=$?
took=$((($(date +%s%N) - started) / 1000000))
[ "$rc" -eq 0 ] || miss "the second copy ended with $rc"
echo "the second copy handed c.mp3 to the running player and exited after $took ms"
wait_for_window "3. Artist C - Song C"
[ "$(wc -l <"$work/default.m3u")" -eq 3 ] || miss "default.m3u does not hold three entries"
kill -0 "$player_pid" 2>/dev/null || fail "the first player ended"
expect_one_signal "c.mp3 opened in the running player" '"Song C"'

# ---- MPRIS2, over what plays now: entry 3, c.mp3
[ "$(playerctl metadata --format '{{artist}} - {{title}}')" = "Artist C - Song C" ] || miss "metadata is not c.mp3's tag"
echo "metadata: $(playerctl metadata --format '{{title}} by {{artist}}, {{mpris:length}} us, {{xesam:url}}')"

change_status pause Paused
loud=$(heard 1)
[ "$loud" -le 100 ] || miss "pause: $loud of 1000 ms still heard"
wait_for_window "3. Artist C - Song C"

change_status play Playing
loud=$(heard 1)
[ "$loud" -ge 700 ] || miss "play: only $loud of 1000 ms heard"

set_mark
playerctl next
wait_for_window "1. Artist A - Song A"
[ "$(playerctl metadata title)" = "Song A" ] || miss "next: the title is '$(playerctl metadata title)'"
expect_one_signal "next (wraps to the first entry)" '"Metadata"' '"Song A"'

set_mark
playerctl previous
wait_for_window "3. Artist C - Song C"
[ "$(playerctl metadata title)" = "Song C" ] || miss "previous: the title is '$(playerctl metadata title)'"
expect_one_signal "previous" '"Metadata"' '"Song C"'

set_mark
playerctl position 30
position=$(playerctl position)
# A few milliseconds either way: the engine reports what the sound card has
# played, which lags the decoder right after a seek.
awk -v p="$position" 'BEGIN { exit !(p >= 29.9 && p < 30.9) }' || miss "seek: the position is $position"
expect_one_signal "seek to 30 s" Seeked
echo "seek: position $position s"

set_mark
playerctl volume 0.5
[ "$(playerctl volume)" = 0.500000 ] || miss "volume: $(playerctl volume)"
expect_one_signal "volume 0.5" '"Volume"' 'double 0.5'
# The slider's 100 of 200, packed on both channels, kept in auto.ini.
for _ in $(seq 20); do grep -q '^volume=1677747200' "$work/auto.ini" 2>/dev/null && break; sleep 0.1; done
grep -q '^volume=1677747200' "$work/auto.ini" || miss "volume: auto.ini does not hold the slider's 100"

change_status stop Stopped TrackList/NoTrack
wait_for_window "No MP3 Playing..."
loud=$(heard 1)
[ "$loud" -eq 0 ] || miss "stop: $loud of 1000 ms still heard"

set_mark
playerctl open "file://$work/music/b.mp3"
wait_for_window "4. Artist B - Song B"
expect_one_signal "open b.mp3" '"Song B"' '"Playing"'
playerctl open "https://example.org/b.mp3" 2>/dev/null && miss "a remote URI was taken"
[ "$(wc -l <"$work/default.m3u")" -eq 4 ] || miss "the playlist does not hold four entries"

# ---- A launch typed while the player runs goes to it, as the companion's do:
# stopped, at the full volume, it plays the default playlist at the launch's 100.
playerctl stop
playerctl volume 1.0
started=$(date +%s%N)
rc=0
timeout 10 "$work/corvala" "-1*-1*0*100*0*" >"$work/third.log" 2>&1 || rc=$?
took=$((($(date +%s%N) - started) / 1000000))
[ "$rc" -eq 0 ] || miss "the copy given a launch ended with $rc"
for _ in $(seq 30); do [ "$(playerctl volume)" = 0.500000 ] && break; sleep 0.1; done
[ "$(playerctl volume)" = 0.500000 ] || miss "the launch's volume 100 was not taken: $(playerctl volume)"
for _ in $(seq 30); do [ "$(playerctl status)" = Playing ] && break; sleep 0.1; done
[ "$(playerctl status)" = Playing ] || miss "the launch did not play: $(playerctl status)"
kill -0 "$player_pid" 2>/dev/null || fail "the first player ended"
loud=$(heard 1)
[ "$loud" -ge 700 ] || miss "only $loud of 1000 ms heard after the launch"
echo "a launch given to a second copy went to the running player after $took ms: $(playerctl metadata title) plays"

# playerctl has no command for the root interface's Quit.
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.corvala /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Quit >/dev/null || miss "Quit was not answered"
for _ in $(seq 50); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$player_pid" 2>/dev/null; then
  miss "Quit did not end the player"
else
  echo "Quit ended the player"
  player_pid=
fi
summary
