#!/usr/bin/env bash
# Makes the Debian package from the build folder into a temporary folder and
# checks it: lintian finds no error and no warning, its size, its files, its
# dependencies, the desktop entry and the metainfo valid, and the installed
# layout at work: unpacked (never installed on this
# machine), the player runs from it under a private X server and keeps its
# files in ~/.config/corvala of a temporary home.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/smoke-common.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/package/corvala_*_amd64.deb)
echo "made $(basename "$deb"), $(stat -c %s "$deb") bytes"
[ "$(stat -c %s "$deb")" -le $((3 * 1024 * 1024)) ] || miss "the package is larger than 3 MB"

# Every tag at warning level or above fails; the package's own overrides
# (each with its reason) count.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; miss "lintian finds errors or warnings"; }
grep -E '^[EWI]: ' "$work/lintian.log" | sed 's/^/lintian: /' || true

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/corvala ./usr/bin/corvala-service ./usr/share/corvala/help.html ./usr/share/applications/corvala.desktop \
  ./usr/share/metainfo/corvala.metainfo.xml \
  ./usr/share/doc/corvala/copyright ./usr/share/doc/corvala/changelog.Debian.gz \
  ./usr/share/man/man1/corvala.1.gz ./usr/share/man/man1/corvala-service.1.gz ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/corvala.png; do
  grep -qxF "$want" <<<"$files" || miss "the package lacks $want"
done
depends=$(dpkg-deb -f "$deb" Depends)
for want in libmpv2 libqt6widgets6 libqt6dbus6 qt6-qpa-plugins; do
  grep -q "\b$want\b" <<<"$depends" || miss "the package does not depend on $want: $depends"
done
echo "depends on: $depends"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/corvala.desktop" || miss "the desktop entry is not valid"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/corvala.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; miss "the metainfo is not valid"; }

start_private_x "$work" || fail "Xvfb did not start"
mkdir "$work/home"
(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME= exec "$work/root/usr/bin/corvala") >"$work/player.log" 2>&1 &
player_pid=$!
for _ in $(seq 100); do [ -f "$work/home/.config/corvala/auto.ini" ] && break; sleep 0.1; done
[ -f "$work/home/.config/corvala/auto.ini" ] || miss "the unpacked player keeps no files in ~/.config/corvala"
[ ! -e "$work/root/usr/bin/auto.ini" ] || miss "the unpacked player wrote beside its executable"
ls "$work/home/.config/corvala" | sed 's/^/kept in ~\/.config\/corvala: /'
summary
