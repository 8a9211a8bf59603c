# Sourced by the scripts that run the real player on Wayland: a private weston
# on its headless backend, its socket in a runtime folder of the work folder,
# never the machine's compositor, and the environment that keeps a run away
# from the user's desktop, its service manager and the system's logind.
#   start_private_wayland WORK [--xwayland] [WESTON_OPTION...]
#                          starts it, exports WAYLAND_DISPLAY and
#                          XDG_RUNTIME_DIR (the socket's name is relative to
#                          it), unsets DISPLAY and QT_QPA_PLATFORM so that the
#                          player chooses; with --xwayland weston runs
#                          XWayland as well and DISPLAY names it. Sets
#                          `private_wayland_pid` and adds it to the caller's
#                          array `pids`. Further options go to weston (a
#                          renderer, a scale, --debug for screenshots).
#                          Fails with a reason on the standard
#                          error when weston cannot start here.
#   private_wayland_missing  prints what is missing for it, if anything
start_private_wayland() {
  local work=$1 xwayland=
  shift
  [ "${1:-}" = --xwayland ] && { xwayland=--xwayland; shift; }
  local dir=$work/wayland
  mkdir -p "$dir"
  # The runtime folder of a session is the user's alone; weston insists on it.
  mkdir -m 700 "$dir/runtime" || return 1
  local name=corvala-wayland
  local extra=("$@")
  [ -n "$xwayland" ] && extra+=(--xwayland)
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/no-bus" \
    weston --backend=headless-backend.so --socket="$name" --no-config --idle-time=0 \
    --log="$dir/weston.log" "${extra[@]}" </dev/null >/dev/null 2>&1 &
  private_wayland_pid=$!
  pids+=($private_wayland_pid)
  local display=
  for _ in $(seq 100); do
    if [ -S "$dir/runtime/$name" ]; then
      [ -z "$xwayland" ] && break
      # XWayland's display: weston opens its socket and starts the server at its first client.
      display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$dir/weston.log" 2>/dev/null | head -n1)
      [ -n "$display" ] && break
    fi
    kill -0 "$private_wayland_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$dir/runtime/$name" ] || { [ -n "$xwayland" ] && [ -z "$display" ]; }; then
    echo "weston did not start${xwayland:+ with XWayland}:" >&2
    tail -n 5 "$dir/weston.log" >&2 2>/dev/null
    return 1
  fi
  export XDG_RUNTIME_DIR="$dir/runtime"
  export WAYLAND_DISPLAY=$name
  if [ -n "$display" ]; then export DISPLAY=$display; else unset DISPLAY; fi
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
  unset QT_QPA_PLATFORM
}

private_wayland_missing() {
  command -v weston >/dev/null || echo "weston is not installed"
  [ "${1:-}" = --xwayland ] && ! command -v Xwayland >/dev/null && echo "Xwayland is not installed"
  return 0
}
