# Sourced by the smoke tests of the real player: a work folder removed at the
# end with every process started into `pids` (and `player_pid`), checks that
# are counted and reported together, and openbox when a test asks for it.
#   miss TEXT            counts a failed check and goes on
#   fail TEXT            counts it and ends the test
#   summary              ends the test with its result (the player's output on failure)
#   start_window_manager starts openbox and waits until it runs
#   wait_for_window TITLE waits up to 10 s for that window; sets x and y (needs $window_probe)
work=$(mktemp -d)
pids=()
player_pid=
failures=0
smoke_cleanup() {
  for p in $player_pid "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap smoke_cleanup EXIT

summary() {
  if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
  [ -s "$work/player.log" ] && { echo "player's output:"; tail -n 20 "$work/player.log"; }
  echo "0 passed, 1 failed"
  exit 1
}
miss() { echo "FAIL: $*"; failures=$((failures + 1)); }
fail() { miss "$*"; summary; }

start_window_manager() {
  HOME="$work" openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  # The desktop count on the root window is set by the window manager once it runs.
  for _ in $(seq 50); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start"
  echo "under openbox"
}

wait_for_window() {
  local line
  for _ in $(seq 100); do
    line=$("$window_probe" "$1" 2>/dev/null) && { read -r x y _ <<<"$line"; return 0; }
    sleep 0.1
  done
  fail "no window titled '$1'"
}
