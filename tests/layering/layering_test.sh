#!/usr/bin/env bash
# The layers as the build sees them: no file of the feature and platform
# folders includes a header of app/ (the executable's own folder), and the
# companion program's link line holds no library made in app/.
# Usage: layering_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
failures=0

app_headers=$( (cd "$source_dir/app" && ls -- *.h; cd "$build_dir/app" && ls -- *.h) 2>/dev/null | sort -u)
[ -n "$app_headers" ] || { echo "no header found in app/" >&2; exit 1; }

for folder in player playlist schedule autoclose skin platform service wake; do
  [ -d "$source_dir/$folder" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r header; do
      if grep -qxF -- "$header" <<<"$app_headers"; then
        echo "${file#"$source_dir"/} includes $header of app/"
        failures=$((failures + 1))
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^">]*\)[">].*/\1/p' "$file" | xargs -rn1 basename)
  done < <(find "$source_dir/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# The link lines of the executables that run without the player's windows,
# with every static library each takes in: the companion program, and the
# wake helper where the build has it.
ninja_file="$build_dir/build.ninja"
[ -f "$ninja_file" ] || { echo "no build.ninja in $build_dir" >&2; exit 1; }
for program in corvala-service corvala-wake-helper; do
  links=$(grep -E "^build [^:]*bin/$program:" "$ninja_file" || true)
  if [ -z "$links" ]; then
    [ "$program" = corvala-service ] || continue
    echo "no link line of $program in $ninja_file" >&2
    exit 1
  fi
  if app_libraries=$(grep -oE '(^| )app/[^ ]*\.a' <<<"$links"); then
    echo "$program links what app/ makes:" $app_libraries
    failures=$((failures + 1))
  fi
done
# The check reads the right lines: the companion's names its own library.
grep -E '^build [^:]*bin/corvala-service:' "$ninja_file" | grep -qE ' service/lib[^ ]*\.a' \
  || { echo "the link line of corvala-service names no library of service/" >&2; exit 1; }

if [ "$failures" -gt 0 ]; then
  echo "$failures layering fault(s)"
  exit 1
fi
echo "layers kept"
