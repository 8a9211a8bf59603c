# Sourced by the companion service's smoke tests, after they set `work` (the
# temporary program directory, holding corvala-service) and `pids`.
#   start_service, stop_service   the service from $work, its output in $work/service.log
#   due_in SECONDS                sets `due` (seconds since 1970) and `due_text` (field 2) that far ahead
#   fail MESSAGE                  reports the failure with the end of the log and exits
service_pid=
# The player started here runs "corvala-service -install" when it finds no
# user manager; on the private bus that fails before writing, and even so any
# unit file would land in the work folder.
export XDG_CONFIG_HOME="$work/config"

start_service() {
  "$work/corvala-service" >>"$work/service.log" 2>&1 &
  service_pid=$!
}

stop_service() {
  [ -n "$service_pid" ] || return 0
  kill "$service_pid" 2>/dev/null || true
  wait "$service_pid" 2>/dev/null || true
  service_pid=
}

due_in() {
  due=$(($(date +%s) + $1))
  due_text=$(date -d "@$due" +%H:%M:%S)
}

fail() {
  echo "FAIL: $*"
  [ -s "$work/service.log" ] && { echo "the log:"; tail -n 20 "$work/service.log"; }
  echo "0 passed, 1 failed"
  exit 1
}
