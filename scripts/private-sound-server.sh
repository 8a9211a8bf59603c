# Sourced by the scripts that listen to the real player: a private sound server
# in a work folder whose only output is a null sink, so that what a run plays
# can be recorded from the sink's monitor and nothing reaches the desktop's own
# sound server or its volume. PulseAudio by default; PipeWire with WirePlumber
# and pipewire-pulse when asked, which clients reach through the same socket.
#   start_private_sound WORK [KIND]    prepare_private_sound, then run_private_sound
#   prepare_private_sound WORK [KIND]  makes the folders and exports what points
#                                      clients at the server, PULSE_SERVER,
#                                      SOUND_MONITOR (the monitor to record) and
#                                      friends, with no server up yet; KIND is
#                                      pulseaudio (the default) or pipewire
#   run_private_sound                  starts the prepared server (again: on the
#                                      same socket) and its one steady recorder,
#                                      and waits until it takes clients; adds
#                                      their pids to the caller's array `pids`
#   end_private_sound                  kills the server and its recorder at once,
#                                      as a crash would, and waits until they are gone
#   private_pipewire_missing           prints what is missing for KIND pipewire, if anything
sound_dir=
sound_kind=
sound_server_pids=()
sound_server_env=()
sound_bus=

start_private_sound() {
  prepare_private_sound "$@" && run_private_sound
}

prepare_private_sound() {
  sound_dir=$1/sound
  sound_kind=${2:-pulseaudio}
  local dir=$sound_dir
  mkdir -p -m 700 "$dir" "$dir/runtime" "$dir/state" "$dir/home/.config"
  # A client writes a cookie where its configuration says, ~/.config/pulse by
  # default; the socket takes anonymous clients, so it is only kept out of HOME.
  printf 'autospawn = no\ndefault-server = unix:%s\ncookie-file = %s\n' \
    "$dir/native" "$dir/client-cookie" >"$dir/client.conf"
  export PULSE_SERVER="unix:$dir/native"
  export PULSE_CLIENTCONFIG="$dir/client.conf"
  export PULSE_RUNTIME_PATH="$dir/runtime"
  # mpv tries PipeWire before PulseAudio: this folder holds the private
  # PipeWire's socket, or none, so that mpv falls through to the private
  # PulseAudio, never to the desktop's server.
  export PIPEWIRE_RUNTIME_DIR="$dir/runtime"
  export SOUND_MONITOR=corvala_out.monitor
  [ "$sound_kind" = pipewire ] && prepare_private_pipewire
  return 0
}

run_private_sound() {
  sound_server_pids=()
  set_sound_server_env
  case $sound_kind in
    pulseaudio) run_private_pulseaudio ;;
    pipewire) run_private_pipewire ;;
  esac
  pids+=("${sound_server_pids[@]}")
  wait_for_private_sink || return 1
  keep_sink_close_to_clock
}

end_private_sound() {
  local p
  for p in "${sound_server_pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  for p in "${sound_server_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  sound_server_pids=()
}

private_pipewire_missing() {
  local p
  for p in pipewire wireplumber pipewire-pulse dbus-daemon; do
    command -v "$p" >/dev/null || echo "$p is not installed"
  done
}

# Every folder the servers read or write lies under the work folder, and the
# dead bus addresses keep them off any desktop bus. An array, not a function,
# so that `&` gives the server's own pid, which end_private_sound kills.
set_sound_server_env() {
  sound_server_env=(env HOME="$sound_dir/home" XDG_CONFIG_HOME="$sound_dir/home/.config"
    XDG_STATE_HOME="$sound_dir/state" XDG_DATA_HOME="$sound_dir/home/.local/share"
    XDG_RUNTIME_DIR="$sound_dir/runtime" PIPEWIRE_RUNTIME_DIR="$sound_dir/runtime"
    PULSE_RUNTIME_PATH="$sound_dir/runtime" PULSE_STATE_PATH="$sound_dir/state"
    DBUS_SESSION_BUS_ADDRESS="${sound_bus:-unix:path=$sound_dir/no-bus}"
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$sound_dir/no-bus")
}

run_private_pulseaudio() {
  # No user configuration (-n). As root, PulseAudio warns that user mode is not
  # meant for root but runs.
  "${sound_server_env[@]}" pulseaudio -n --daemonize=no --system=no --use-pid-file=no \
    --exit-idle-time=-1 --disallow-exit --log-target="file:$sound_dir/log" \
    -L "module-null-sink sink_name=corvala_out format=s16le rate=44100 channels=2" \
    -L "module-native-protocol-unix socket=$sound_dir/native auth-anonymous=1" \
    </dev/null >/dev/null 2>&1 &
  sound_server_pids+=($!)
}

# WirePlumber needs a session bus: a private one that only the sound server
# uses and that outlives its restarts, as a desktop's does. It opens no device
# of the machine (sound cards, cameras, Bluetooth), only the null sink.
prepare_private_pipewire() {
  local conf=$sound_dir/home/.config/wireplumber
  mkdir -p "$conf/main.lua.d" "$conf/bluetooth.lua.d"
  printf 'alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n' \
    >"$conf/main.lua.d/51-no-devices.lua"
  printf 'bluez_monitor.enabled = false\n' >"$conf/bluetooth.lua.d/51-no-devices.lua"
  local socket=$sound_dir/bus
  dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/private-bus.conf" --nofork --address="unix:path=$socket" \
    >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  sound_bus=unix:path=$socket
}

run_private_pipewire() {
  rm -f "$sound_dir/runtime/pipewire-0" "$sound_dir/runtime/pipewire-0.lock"
  "${sound_server_env[@]}" pipewire </dev/null >>"$sound_dir/pipewire.log" 2>&1 &
  sound_server_pids+=($!)
  for _ in $(seq 50); do [ -S "$sound_dir/runtime/pipewire-0" ] && break; sleep 0.1; done
  "${sound_server_env[@]}" wireplumber </dev/null >>"$sound_dir/wireplumber.log" 2>&1 &
  sound_server_pids+=($!)
  # pipewire-pulse makes its socket "native" in PULSE_RUNTIME_PATH.
  "${sound_server_env[@]}" PULSE_RUNTIME_PATH="$sound_dir" pipewire-pulse </dev/null >>"$sound_dir/pipewire-pulse.log" 2>&1 &
  sound_server_pids+=($!)
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl load-module module-null-sink sink_name=corvala_out format=s16le rate=44100 channels=2 >/dev/null 2>&1 || true
  # WirePlumber picks the default sink; the null sink is the only real one.
  pactl set-default-sink corvala_out 2>/dev/null || true
}

wait_for_private_sink() {
  for _ in $(seq 100); do
    [[ $(pactl info 2>/dev/null) == *$'\nDefault Sink: corvala_out\n'* ]] && return 0
    local p
    for p in "${sound_server_pids[@]}"; do kill -0 "$p" 2>/dev/null || break 2; done
    sleep 0.1
  done
  echo "the private sound server ($sound_kind) did not start; its logs ($sound_dir) end:" >&2
  tail -n 5 "$sound_dir"/*log >&2 2>/dev/null || true
  return 1
}

# With no client asking for a short latency, the null sink renders up to 2 s
# ahead of the clock, and a recorder that joins hears nothing until the clock
# catches up. A recorder that stays keeps the sink 10 ms ahead; the suspend and
# resume once it is there brings the sink back to the clock now.
keep_sink_close_to_clock() {
  parec --device="$SOUND_MONITOR" --latency-msec=10 --raw >/dev/null 2>&1 &
  sound_server_pids+=($!)
  pids+=($!)
  for _ in $(seq 50); do
    if [ -n "$(pactl list short source-outputs 2>/dev/null)" ]; then
      pactl suspend-sink corvala_out 1 && pactl suspend-sink corvala_out 0
      return
    fi
    sleep 0.1
  done
  echo "the private sound server takes no recorder" >&2
  return 1
}
