#!/usr/bin/env bash
# A start says nothing that a user would have to wonder about: the real player
# with a playlist, under a private X server, session bus and sound server,
# three times, and the companion's install twenty times on the same bus (it
# is what the player runs when it finds no service). The lines allowed are
# true of the test's surroundings: the companion's report that no systemd
# user manager answers on a private bus, and Qt's that XDG_RUNTIME_DIR is not
# set. Qt D-Bus used to print "Trying to construct an
# instance of an invalid type" in about a third of the runs; libpipewire its
# "can't load default config client.conf" at every start on a PulseAudio
# system without PipeWire's files (an empty PIPEWIRE_CONFIG_DIR here); the
# companion's install ran twice and said so twice.
# Usage: quiet_start_smoke.sh CORVALA CORVALA_SERVICE
set -euo pipefail
corvala=$1
service=$2

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"

copy_programs "$corvala" "$service" "$work/"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 5 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/default.m3u"
# No XDG_RUNTIME_DIR: Qt's warning about it comes just when the race above
# was lost most often, so the run shows the fault when it is there.
unset XDG_RUNTIME_DIR
export HOME="$work"

start_private_x "$work" || fail "Xvfb did not start"
start_private_bus "$work" || fail "the private session bus did not start"
start_private_sound "$work" || fail "the sound server did not start"

# Without a user manager the install writes the autostart entry, once, and says where the service starts from.
allowed='^(corvala-service: No systemd user manager answers on the session bus|corvala-service: wrote .*/autostart/corvala-service\.desktop|corvala-service: no systemd user manager answers on the session bus: the desktop starts the service at login from .*|QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to .*)$'
unexpected() { grep -v -E "$allowed" "$1" || true; }

mkdir "$work/no-pipewire"
for run in 1 2 3; do
  # The last start plays a file, so that the media engine opens its output.
  played=()
  [ "$run" -eq 3 ] && played=("$work/tone.wav")
  (cd "$work" && PIPEWIRE_CONFIG_DIR="$work/no-pipewire" exec ./corvala "${played[@]}") >"$work/player.log" 2>&1 &
  player_pid=$!
  sleep 3
  kill "$player_pid"
  wait "$player_pid" 2>/dev/null || true
  player_pid=
  said=$(unexpected "$work/player.log")
  [ -z "$said" ] || miss "start $run printed: $said"
  told=$(grep -c 'no systemd user manager answers' "$work/player.log" || true)
  [ "$told" -le 1 ] || miss "start $run said $told times that no user manager answers"
done

for _ in $(seq 20); do "$work/corvala-service" -install >>"$work/install.log" 2>&1 || true; done
said=$(unexpected "$work/install.log" | sort | uniq -c)
[ -z "$said" ] || miss "corvala-service -install printed: $said"
summary
