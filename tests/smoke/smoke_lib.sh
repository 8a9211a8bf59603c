# Sourced by the smoke tests of the real player, after private-x-server.sh.
#   smoke_work                 makes the work folder $work, the array $pids and
#                              $player_pid, all gone at the script's exit
#   fail TEXT                  ends the test as failed, with the player's last
#                              output and what `show_more`, when defined, adds
#   start_window_manager       openbox, when $window_manager is --window-manager
#   expect_title TITLE SECONDS waits until a shown top-level window has exactly
#                              this title, and prints its id
#   expect_sound MS HEARD WHAT at least HEARD of the next MS ms are heard on the
#                              private sound server ($probe is sound_probe)
smoke_work() {
  work=$(mktemp -d)
  pids=()
  player_pid=
  trap smoke_cleanup EXIT
}

smoke_cleanup() {
  for p in $player_pid "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  [ -s "$work/player.log" ] && { echo "player's output:"; tail -n 20 "$work/player.log"; }
  declare -F show_more >/dev/null && show_more
  echo "0 passed, 1 failed"
  exit 1
}

start_window_manager() {
  [ "${window_manager:-}" = --window-manager ] || return 0
  HOME="$work" openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  # The desktop count on the root window is set by the window manager once it runs.
  for _ in $(seq 50); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start"
  echo "under openbox"
}

expect_title() {
  local title=$1 seconds=$2 id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window titled '$title' within $seconds s" >&2
}

expect_sound() {
  local heard
  heard=$("$probe" listen "$(($1 / 1000))" | awk '{print $2}')
  [ "$heard" -ge "$2" ] || fail "only $heard of $1 ms were heard: $3"
  echo "heard $heard of $1 ms: $3"
}
