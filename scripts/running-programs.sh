# Sourced by the scripts that run the real programs from a work folder. A
# player or a companion may be started by another program rather than by the
# script, so they are found by their executable.
#   running PATTERN...       the pids of the processes whose executable matches
#                            one of the shell patterns
#   end_running PATTERN...   ends them
running() {
  local p exe pattern
  for p in /proc/[0-9]*; do
    exe=$(readlink "$p/exe" 2>/dev/null) || continue
    for pattern in "$@"; do
      # shellcheck disable=SC2254
      case "$exe" in $pattern) echo "${p#/proc/}"; break ;; esac
    done
  done
  return 0
}

end_running() {
  local p
  for p in $(running "$@"); do kill "$p" 2>/dev/null || true; done
}
