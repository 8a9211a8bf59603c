# Sourced by the scripts that run the player from a folder of their own.
#   copy_programs SOURCE... DESTINATION
#       copies as cp does, and with each program the tag reader module found
#       beside it (corvala-tags.so), which the player opens from its own folder
copy_programs() {
  local destination=${!#} folder program
  cp "$@"
  folder=$destination
  [ -d "$folder" ] || folder=$(dirname "$destination")
  for program in "${@:1:$#-1}"; do
    [ -f "$(dirname "$program")/corvala-tags.so" ] || continue
    cp "$(dirname "$program")/corvala-tags.so" "$folder/"
  done
}
