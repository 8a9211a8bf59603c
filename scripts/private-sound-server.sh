# Sourced by the scripts that listen to the real player: a private PulseAudio
# server in a work folder whose only output is a null sink, so that what a run
# plays can be recorded from the sink's monitor and nothing reaches the
# desktop's own sound server or its volume.
#   start_private_sound WORK   starts it, exports PULSE_SERVER, SOUND_MONITOR
#                              (the monitor to record) and friends, and adds
#                              the pids of the daemon and of its one steady
#                              recorder to the caller's array `pids`
start_private_sound() {
  local dir=$1/sound
  mkdir -p -m 700 "$dir" "$dir/runtime" "$dir/state" "$dir/home"
  # A client writes a cookie where its configuration says, ~/.config/pulse by
  # default; the socket takes anonymous clients, so it is only kept out of HOME.
  printf 'autospawn = no\ndefault-server = unix:%s\ncookie-file = %s\n' \
    "$dir/native" "$dir/client-cookie" >"$dir/client.conf"
  # No user configuration (-n), and every folder it reads or writes under WORK.
  # As root, PulseAudio warns that user mode is not meant for root but runs.
  # The dead bus addresses keep it from registering on any desktop bus.
  HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/runtime" \
  PULSE_RUNTIME_PATH="$dir/runtime" PULSE_STATE_PATH="$dir/state" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/no-bus" \
    pulseaudio -n --daemonize=no --system=no --use-pid-file=no \
      --exit-idle-time=-1 --disallow-exit --log-target="file:$dir/log" \
      -L "module-null-sink sink_name=corvala_out format=s16le rate=44100 channels=2" \
      -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
      </dev/null >/dev/null 2>&1 &
  local pid=$!
  pids+=($pid)

  export PULSE_SERVER="unix:$dir/native"
  export PULSE_CLIENTCONFIG="$dir/client.conf"
  export PULSE_RUNTIME_PATH="$dir/runtime"
  # mpv tries PipeWire before PulseAudio: give it a runtime folder with no
  # PipeWire socket, so it falls through to this server, never to the desktop's.
  export PIPEWIRE_RUNTIME_DIR="$dir/runtime"
  export SOUND_MONITOR=corvala_out.monitor

  for _ in $(seq 100); do
    if [[ $(pactl info 2>/dev/null) == *$'\nDefault Sink: corvala_out\n'* ]]; then
      keep_sink_close_to_clock
      return
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the private sound server did not start; its log ($dir/log) ends:" >&2
  tail -n 5 "$dir/log" >&2 2>/dev/null || true
  return 1
}

# With no client asking for a short latency, the null sink renders up to 2 s
# ahead of the clock, and a recorder that joins hears nothing until the clock
# catches up. A recorder that stays keeps the sink 10 ms ahead; the suspend and
# resume once it is there brings the sink back to the clock now.
keep_sink_close_to_clock() {
  parec --device="$SOUND_MONITOR" --latency-msec=10 --raw >/dev/null 2>&1 &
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
