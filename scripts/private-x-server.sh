# Sourced by the scripts that run the real player: a private X server in a
# work folder, and the environment that keeps a run away from the user's
# desktop, its service manager and the system's logind.
#   start_private_x WORK   starts it, exports DISPLAY and friends, and adds the
#                          server's pid to the caller's array `pids`
start_private_x() {
  local work=$1
  # -noreset: without it the server resets when its last client leaves and
  # refuses the next connection for a moment.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  # No session bus and no system bus: the run reaches no service manager, and
  # no power action or sleep lock of logind. A test that wants a fake logind
  # points DBUS_SYSTEM_BUS_ADDRESS at a private bus afterwards.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}
