# Sourced by the companion service's smoke tests, after smoke-common.sh: the
# work folder is the service's temporary program directory.
#   start_service, stop_service   the service from $work, its output in $work/service.log
#   due_in SECONDS                sets `due` (seconds since 1970) and `due_text` (field 2) that far ahead
#   end_services                  ends every service run from $work, the ones players started too
#   show_more                     the end of the service's log, on failure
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

# A player that finds no user manager starts a service of its own.
end_services() {
  stop_service
  end_running "$work/corvala-service"
}

due_in() {
  due=$(($(date +%s) + $1))
  due_text=$(date -d "@$due" +%H:%M:%S)
}

show_more() { [ -s "$work/service.log" ] && { echo "the service's log:"; tail -n 20 "$work/service.log"; }; }
