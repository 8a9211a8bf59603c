# Sourced by the smoke tests of the real programs, after the private servers'
# scripts. It makes the work folder $work, the array $pids and $player_pid,
# all ended and removed at the script's exit (after `stop_more`, when the test
# defines it), with every program that runs from the work folder.
#   copy_programs SOURCE... TO copies the player with its tag reader module (program-copy.sh)
#   miss TEXT                  counts a failed check and goes on
#   fail TEXT                  counts it and ends the test
#   summary                    ends the test with its result; on failure the
#                              player's last output and what `show_more`, when
#                              the test defines it, adds
#   start_window_manager       openbox, when $window_manager is --window-manager
#   wait_for_window TITLE      waits up to 10 s for that window; sets x and y ($window_probe)
#   expect_title TITLE SECONDS waits until a shown top-level window has exactly
#                              this title, and prints its id
#   expect_sound MS HEARD WHAT at least HEARD of the next MS ms are heard on the
#                              private sound server ($sound_probe)
#   start_notification_server PROGRAM
#                              the stand-in notification server on the session
#                              bus, its calls in $work/notices.log
#   show_notices               what it was asked, for a test's show_more
#   end_stand_ins FILE FIELD   ends the stand-in players whose pids FILE holds
#                              in FIELD, each only while it still sleeps as a
#                              stand-in: a pid given to another program since
#                              (another test's server) is left alone
source "$(dirname "${BASH_SOURCE[0]}")/running-programs.sh"
source "$(dirname "${BASH_SOURCE[0]}")/program-copy.sh"
work=$(mktemp -d)
pids=()
player_pid=
failures=0
smoke_cleanup() {
  declare -F stop_more >/dev/null && stop_more
  for p in $player_pid "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # Whatever runs from the work folder, as a companion a player started.
  end_running "$work/*"
  rm -rf "$work"
}
trap smoke_cleanup EXIT

summary() {
  if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
  [ -s "$work/player.log" ] && { echo "player's output:"; tail -n 20 "$work/player.log"; }
  declare -F show_more >/dev/null && show_more
  echo "0 passed, 1 failed"
  exit 1
}
miss() { echo "FAIL: $*"; failures=$((failures + 1)); }
fail() { miss "$*"; summary; }

start_window_manager() {
  [ "${window_manager:-}" = --window-manager ] || return 0
  HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The desktop count on the root window is set by the window manager once it runs.
  for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool get_num_desktops >/dev/null 2>&1 || { cat "$work/openbox.log"; fail "openbox did not start"; }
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
  heard=$("$sound_probe" listen "$(($1 / 1000))" | awk '{print $2}')
  [ "$heard" -ge "$2" ] || fail "only $heard of $1 ms were heard: $3"
  echo "heard $heard of $1 ms: $3"
}

start_notification_server() {
  "$1" "$DBUS_SESSION_BUS_ADDRESS" "$work/notices.log" >"$work/notices.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do grep -q ready "$work/notices.out" 2>/dev/null && return 0; sleep 0.1; done
  fail "the stand-in notification server did not start"
}

show_notices() {
  [ -s "$work/notices.log" ] && { echo "the notification server saw:"; sed 's/^/  /' "$work/notices.log"; }
  [ -s "$work/notices.out" ] && { echo "its output:"; tail -n 10 "$work/notices.out" | sed 's/^/  /'; }
  return 0
}

end_stand_ins() {
  [ -s "$1" ] || return 0
  local p
  for p in $(awk -v f="$2" '{print $f}' "$1"); do
    [[ $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null) == "sleep "* ]] && kill "$p" 2>/dev/null
  done
  return 0
}
