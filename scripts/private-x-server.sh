# Sourced by the scripts that run the real player: a private X server in a
# work folder, and the environment that keeps a run away from the user's
# desktop, its service manager and the system's logind.
#   start_private_x WORK [NAME]  starts it, exports DISPLAY and friends, sets
#                          `private_x_pid` and adds it to the caller's array
#                          `pids`; a second server at once takes a NAME of its
#                          own for the file in WORK that holds its number
start_private_x() {
  local work=$1 number_file="$1/${2:-display}"
  # -noreset: without it the server resets when its last client leaves and
  # refuses the next connection for a moment.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  private_x_pid=$!
  pids+=($private_x_pid)
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  if [ ! -s "$number_file" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$number_file")"
  # No session bus and no system bus: the run reaches no service manager, and
  # no power action or sleep lock of logind. A test that wants a fake logind
  # points DBUS_SYSTEM_BUS_ADDRESS at a private bus afterwards.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}
