#!/usr/bin/env bash
# The real player on a private Wayland compositor (weston, headless) and a
# private sound server, one case a run:
#   native      WAYLAND_DISPLAY only: a launch plays, its window on the
#               compositor, the player on the native Wayland plugin;
#   refused-x   an X server that refuses the player (it has not the cookie)
#               beside the compositor: the same, natively on Wayland;
#   xwayland    weston with XWayland: the player stays on X11, its window there;
#   service     the companion started as a user manager starts it, whose
#               Environment names only WAYLAND_DISPLAY: a due task is heard
#               from its due time, on the Wayland plugin, not retried.
# The player's Wayland requests (WAYLAND_DEBUG) show its window: its title
# set and a buffer attached. The platform chosen for the player's own start
# is not handed to the companion it starts.
# Skips (77) when weston cannot start here.
# Usage: wayland_smoke.sh CORVALA CORVALA_SERVICE SOUND_PROBE FAKE_SYSTEMD CASE
set -euo pipefail
corvala=$1
service=$2
sound_probe=$3
fake_systemd=$4
case_name=$5

top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-wayland-server.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/smoke-common.sh"
source "$top/tests/smoke/service_runs.sh"

output=$work/player.out   # the player's output with its Wayland requests
stop_more() { end_services; }
show_more() {
  [ -s "$output" ] && { echo "the player's output, without its Wayland requests:"; grep -v '^\[' "$output" | tail -n 15; }
  [ -s "$work/service.log" ] && { echo "the service's log, without the player's Wayland requests:"; grep -v '^\[' "$work/service.log" | tail -n 15; }
  [ -s "$work/wayland/weston.log" ] && { echo "weston's log:"; tail -n 5 "$work/wayland/weston.log"; }
  return 0
}

missing=$(private_wayland_missing "$([ "$case_name" = xwayland ] && echo --xwayland)")
[ -z "$missing" ] || { echo "SKIP: $missing"; exit 77; }
weston_flag=
[ "$case_name" = xwayland ] && weston_flag=--xwayland
if ! start_private_wayland "$work" $weston_flag 2>"$work/weston.err"; then
  echo "SKIP: weston cannot start here: $(tr '\n' ' ' <"$work/weston.err")"
  exit 77
fi
echo "weston runs on $WAYLAND_DISPLAY${DISPLAY:+ with XWayland on $DISPLAY}"
start_private_sound "$work" || fail "the sound server did not start"
export HOME=$work/home
mkdir -p "$HOME"

copy_programs "$corvala" "$work/corvala"
cp "$service" "$work/corvala-service"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 gain -12
printf '%s\r\n' "$work/tone.wav" >"$work/task.m3u"

# A window titled $1 that the player made on the compositor and drew into.
expect_wayland_window() {
  local log=$2
  for _ in $(seq 100); do grep -qF "set_title(\"$1\")" "$log" && break; sleep 0.1; done
  grep -qF "set_title(\"$1\")" "$log" || fail "the player set no window title '$1' on the compositor"
  grep -q 'xdg_toplevel@' "$log" && grep -q 'wl_surface@[0-9]*\.attach' "$log" \
    || fail "the player's window was not shown on the compositor"
  echo "its window '$1' is on the compositor"
}

expect_native_wayland() {
  grep -q "corvala: native Wayland (platform wayland): $1" "$2" \
    || fail "the player did not say it runs on the native Wayland plugin because $1"
  grep -q 'plays without a window' "$2" && fail "the player went without a window"
  echo "the player runs on the native Wayland plugin: $1"
}

# The companion the player started chooses its players' platform anew.
expect_service_without_platform() {
  local pid=
  for _ in $(seq 100); do pid=$(running "$work/corvala-service" | head -n1); [ -n "$pid" ] && break; sleep 0.1; done
  [ -n "$pid" ] || fail "the player started no companion"
  if tr '\0' '\n' <"/proc/$pid/environ" | grep -q '^QT_QPA_PLATFORM='; then
    fail "the companion inherited $(tr '\0' '\n' <"/proc/$pid/environ" | grep '^QT_QPA_PLATFORM=')"
  fi
  echo "the companion the player started has no QT_QPA_PLATFORM of the player's choice"
}

start_launch() {
  export CORVALA_TEST_STOP_CHECK_MS=60000
  (cd "$work" && WAYLAND_DEBUG=client exec ./corvala "0*-1*0*200*0*$work/task.m3u") >"$output" 2>&1 &
  player_pid=$!
}

case $case_name in
  native)
    start_launch
    expect_wayland_window "1. tone" "$output"
    expect_sound 3000 2500 "the launch on the native Wayland plugin"
    expect_native_wayland "no DISPLAY is set" "$output"
    expect_service_without_platform
    ;;
  refused-x)
    # Xvfb takes only the cookie of its own file, which the player is not given.
    xauth -f "$work/server.auth" add :0 MIT-MAGIC-COOKIE-1 0123456789abcdef0123456789abcdef 2>/dev/null
    Xvfb -displayfd 3 -auth "$work/server.auth" -screen 0 640x480x24 -nolisten tcp -noreset \
      3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset XAUTHORITY
    start_launch
    expect_wayland_window "1. tone" "$output"
    expect_sound 3000 2500 "the launch beside an X server that refuses the player"
    expect_native_wayland "the X server of the display $DISPLAY refuses the connection, not authorised" "$output"
    expect_service_without_platform
    ;;
  xwayland)
    start_launch
    expect_title "1. tone" 10 >/dev/null
    echo "its window '1. tone' is on XWayland's display $DISPLAY"
    expect_sound 3000 2500 "the launch under XWayland"
    grep -q 'native Wayland' "$output" && fail "the player took the native Wayland plugin beside XWayland"
    grep -q 'xdg_toplevel@' "$output" && fail "the player made a Wayland window beside XWayland"
    echo "the player stays on X11"
    expect_service_without_platform
    ;;
  service)
    start_private_bus "$work" || fail "no private session bus"
    wayland=$WAYLAND_DISPLAY
    # As a user manager starts it: its runtime folder, no display, no platform chosen.
    unset DISPLAY XAUTHORITY WAYLAND_DISPLAY QT_QPA_PLATFORM
    "$fake_systemd" "$DBUS_SESSION_BUS_ADDRESS" "$work/manager.log" "PATH=/usr/bin:/bin" \
      "WAYLAND_DISPLAY=$wayland" >"$work/manager.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do grep -q ready "$work/manager.out" 2>/dev/null && break; sleep 0.1; done
    grep -q ready "$work/manager.out" || fail "the stand-in user manager did not start"
    due_in 3
    printf 'Enabled*%s*EveryDay********10*-1*0*100*0*%s*%s\r\n' "$due_text" "$work/task.m3u" "On Wayland" \
      >"$work/autoplay.dat"
    WAYLAND_DEBUG=client start_service
    sleep "$(awk -v t="$due" -v now="$(date +%s.%N)" 'BEGIN {d = t - now; printf "%.3f", (d > 0 ? d : 0)}')"
    heard=$("$sound_probe" listen 3 --threshold 2500 | awk '{print $2}')
    [ "$heard" -ge 1500 ] || fail "only $heard ms of the 3 s after the due time were heard"
    echo "the task is heard about $((3000 - heard)) ms after its due time"
    grep -q "display WAYLAND_DISPLAY=$wayland of the user manager's environment" "$work/service.log" \
      || fail "the service did not say the display came from the user manager"
    expect_wayland_window "1. tone" "$work/service.log"
    expect_native_wayland "no DISPLAY is set" "$work/service.log"
    grep -q 'started once more' "$work/service.log" && fail "the player was started again"
    # Heard all along, not only at first.
    sleep 10
    grep -q 'did not report the launch' "$work/service.log" && fail "the player did not report its playing"
    expect_sound 2000 1800 "the task, 13 s on"
    ;;
  *)
    fail "no case '$case_name'"
    ;;
esac
summary
