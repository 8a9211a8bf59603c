# Sourced by the scripts that run the companion service or the player with a
# session bus: a private dbus-daemon in a work folder, so that nothing reaches
# the desktop's bus or the user's real service manager, and nothing installed
# (a notification server) is started on demand.
#   start_private_bus WORK   starts it, exports DBUS_SESSION_BUS_ADDRESS, and
#                            adds its pid to the caller's array `pids`; the
#                            system bus is pointed at nothing, so that the
#                            companion reaches neither logind nor the wake helper
start_private_bus() {
  local socket=$1/session-bus
  dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/private-bus.conf" --nofork --address="unix:path=$socket" \
    >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  if [ ! -S "$socket" ]; then
    echo "the private session bus did not start" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$socket"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$1/no-system-bus"
}
