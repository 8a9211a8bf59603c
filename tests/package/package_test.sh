#!/usr/bin/env bash
# Makes the Debian package from the build folder into a temporary folder and
# checks it: lintian finds no error and no warning, its size, its files, its
# dependencies, the desktop entry and the metainfo valid, and the installed
# layout at work: unpacked (never installed on this
# machine), the player runs from it under a private X server, keeps its
# files in ~/.config/corvala of a temporary home and reads a file's tags with
# its installed tag reader.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-x-server.sh"
source "$top/scripts/private-session-bus.sh"
source "$top/scripts/private-sound-server.sh"
source "$top/scripts/smoke-common.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/package/corvala_*_amd64.deb)
echo "made $(basename "$deb"), $(stat -c %s "$deb") bytes"
# A sanitized build's programs are several times the size: only a release package's size counts.
if grep -qx 'CORVALA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "a sanitized build: its size is not checked"
else
  [ "$(stat -c %s "$deb")" -le $((3 * 1024 * 1024)) ] || miss "the package is larger than 3 MB"
fi

# Every tag at warning level or above fails; the package's own overrides
# (each with its reason) count.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; miss "lintian finds errors or warnings"; }
grep -E '^[EWI]: ' "$work/lintian.log" | sed 's/^/lintian: /' || true

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/corvala ./usr/bin/corvala-service ./usr/share/corvala/help.html ./usr/share/applications/corvala.desktop \
  ./usr/share/metainfo/io.github.corvala.Corvala.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/corvala.svg \
  ./usr/share/doc/corvala/copyright ./usr/share/doc/corvala/changelog.Debian.gz \
  ./usr/share/man/man1/corvala.1.gz ./usr/share/man/man1/corvala-service.1.gz ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/corvala.png; do
  grep -qxF "$want" <<<"$files" || miss "the package lacks $want"
done
# The tag reader, the one part that links TagLib, in the program's private
# folder: the player opens it at the first tag read, so it needs no libtag at exec.
module=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/corvala/corvala-tags.so
grep -qxF "$module" <<<"$files" || miss "the package lacks $module"
module_mode=$(dpkg-deb -c "$deb" | awk -v m="$module" '$6 == m {print $1}')
[ "$module_mode" = -rw-r--r-- ] || miss "$module has the mode $module_mode"
depends=$(dpkg-deb -f "$deb" Depends)
for want in libmpv2 libpulse0 libqt6widgets6 libqt6dbus6 libtag1v5 qt6-qpa-plugins qt6-wayland; do
  grep -q "\b$want\b" <<<"$depends" || miss "the package does not depend on $want: $depends"
done
echo "depends on: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bpolkitd\b' <<<"$recommends" || miss "the package does not recommend polkitd: $recommends"

dpkg-deb -x "$deb" "$work/root"
# SingleMainWindow (desktop entry 1.5) is newer than Debian 12's validator,
# which takes it for an unknown key: that one complaint is let through.
desktop-file-validate "$work/root/usr/share/applications/corvala.desktop" 2>&1 \
  | grep -v 'file contains key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' \
  | grep . && miss "the desktop entry is not valid"
grep -qx 'SingleMainWindow=true' "$work/root/usr/share/applications/corvala.desktop" \
  || miss "the desktop entry does not say it has one main window"
# Every kind of file the player plays is offered to it by the file manager.
mime_types=$(sed -n 's/^MimeType=//p' "$work/root/usr/share/applications/corvala.desktop" | tr ';' '\n')
for type in audio/mpeg audio/x-ms-wma audio/x-wav audio/flac audio/x-flac audio/ogg audio/x-vorbis+ogg \
  audio/x-opus+ogg audio/mp4 audio/aac video/x-msvideo audio/x-mpegurl; do
  grep -qxF "$type" <<<"$mime_types" || miss "the desktop entry does not take $type"
done
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.corvala.Corvala.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; miss "the metainfo is not valid"; }
# The tree as a software centre reads it: the metainfo's name, its id, its icon.
appstreamcli validate-tree --no-net "$work/root" >"$work/appstream-tree.log" 2>&1 \
  || { cat "$work/appstream-tree.log"; miss "appstreamcli validate-tree fails"; }
grep -E '^[EW]:' "$work/appstream-tree.log" && miss "appstreamcli validate-tree warns"
xmllint --noout "$work/root/usr/share/icons/hicolor/scalable/apps/corvala.svg" || miss "the scalable icon is not well-formed"

# The control fields as apt show prints them: no markup escapes, no made-up address, no Homepage.
description=$(dpkg-deb -f "$deb" Description)
grep -q '&[a-z]*;' <<<"$description" && miss "the Description holds an escape: $(grep '&' <<<"$description")"
dpkg-deb -f "$deb" Maintainer | grep -q 'example\.org' && miss "the Maintainer is a made-up address"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || miss "the package names a Homepage"
for program in usr/bin/corvala usr/bin/corvala-service usr/libexec/corvala/corvala-wake-helper "$module"; do
  readelf -S "$work/root/$program" | grep -q '\.comment' && miss "$program keeps its .comment section"
done
for program in usr/bin/corvala usr/bin/corvala-service; do
  readelf -d "$work/root/$program" | grep -q 'NEEDED.*libtag' && miss "$program needs libtag at exec"
done
readelf -d "$work/root/$module" | grep -q 'NEEDED.*\[libtag\.so' || miss "the tag reader does not link libtag"

# The manual pages hold what a user looks up.
for want in "corvala:.SH ENVIRONMENT" "corvala:XDG_CACHE_HOME" "corvala:DISPLAY" "corvala:alltags" \
  "corvala:covers" "corvala:wake.dat" "corvala:corvala\\-service.lock" "corvala:corvala\\-service.log" \
  "corvala-service:.SH ENVIRONMENT" "corvala-service:.SH FILES" "corvala-service:\\-\\-version"; do
  zgrep -qF -- "${want#*:}" "$work/root/usr/share/man/man1/${want%%:*}.1.gz" || miss "${want%%:*}(1) lacks ${want#*:}"
done

# Answered on the standard output, with no display and no bus to open.
for program in corvala corvala-service; do
  for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
      "$work/root/usr/bin/$program" "$option" 2>"$work/option.err") || miss "$program $option exits with a failure"
    [ -n "$out" ] || miss "$program $option prints nothing on the standard output"
    [ ! -s "$work/option.err" ] || miss "$program $option writes to the standard error: $(cat "$work/option.err")"
    echo "$program $option: $(head -n1 <<<"$out")"
  done
done
# Without a display the player says why in one line and ends with 1, as
# corvala(1) says, instead of aborting with Qt's own lines.
while IFS='|' read -r display why; do
  rc=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    "$work/root/usr/bin/corvala" >/dev/null 2>"$work/no-display.err" || rc=$?
  [ "$rc" -eq 1 ] || miss "corvala with DISPLAY '$display' ends with $rc"
  [ "$(cat "$work/no-display.err")" = "corvala: no window can be shown: $why" ] \
    || miss "corvala with DISPLAY '$display' says: $(cat "$work/no-display.err")"
done <<'CASES'
|no DISPLAY or WAYLAND_DISPLAY is set
:64999|no X server runs on the display :64999
CASES

# The wake helper's parts: the helper, the bus's activation file, its system
# unit, the bus policy and the polkit action, each checked against its format.
wake_unit=./usr/lib/systemd/system/corvala-wake-helper.service
wake_parts=(./usr/libexec/corvala/corvala-wake-helper ./usr/share/dbus-1/system-services/org.corvala.Wake1.service
  "$wake_unit" ./usr/share/dbus-1/system.d/org.corvala.Wake1.conf ./usr/share/polkit-1/actions/org.corvala.wake.policy)
for want in "${wake_parts[@]}"; do
  grep -qxF "$want" <<<"$files" || miss "the package lacks $want"
done
activation=$work/root/usr/share/dbus-1/system-services/org.corvala.Wake1.service
# User=root starts it where systemd does not run the bus; SystemdService= hands it to the unit where it does.
for line in "[D-BUS Service]" "Name=org.corvala.Wake1" "Exec=/usr/libexec/corvala/corvala-wake-helper" "User=root" \
  "SystemdService=corvala-wake-helper.service"; do
  grep -qxF "$line" "$activation" || miss "the activation file lacks '$line'"
done
# The unit the bus starts: the helper under its name, root without
# capabilities, its state in systemd's state folder, and of the read-only
# /sys only the clock's alarm, the file the helper writes, writable.
for line in "Type=dbus" "BusName=org.corvala.Wake1" "ExecStart=/usr/libexec/corvala/corvala-wake-helper" \
  "CapabilityBoundingSet=" "StateDirectory=corvala" "StateDirectoryMode=0700" "ProtectSystem=strict" \
  "ProtectKernelTunables=yes" "ReadWritePaths=-/sys/class/rtc/rtc0/wakealarm"; do
  grep -qxF "$line" "$work/root/$wake_unit" || miss "the wake helper's unit lacks '$line'"
done
grep -q '^\[Install\]' "$work/root/$wake_unit" && miss "the wake helper's unit can be enabled: the bus alone starts it"
if command -v systemd-analyze >/dev/null; then
  # Offline: it reads the file and asks no service manager.
  systemd-analyze security --offline=true --no-pager "$work/root/$wake_unit" >"$work/security.log" 2>&1 \
    || { cat "$work/security.log"; miss "systemd-analyze cannot rate the wake helper's unit"; }
  exposure=$(sed -n 's/^.*Overall exposure level for corvala-wake-helper.service: \([0-9.]*\).*$/\1/p' "$work/security.log")
  [ -n "$exposure" ] && awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' \
    || { grep -v '^✓' "$work/security.log"; miss "the wake helper's unit is rated '$exposure', above 2.0"; }
  echo "the wake helper's unit: exposure $exposure"
else
  echo "systemd-analyze is not installed: the wake helper's unit is not rated"
fi
# D-Bus's own DTD predates the send_ attributes: the policy is read by dbus-daemon in wake_tests.
xmllint --noout "$work/root/usr/share/dbus-1/system.d/org.corvala.Wake1.conf" || miss "the bus policy is not well-formed XML"
xmllint --noout --dtdvalid /usr/share/polkit-1/policyconfig-1.dtd "$work/root/usr/share/polkit-1/actions/org.corvala.wake.policy" \
  || miss "the polkit action is not valid"
[ "$(xmllint --xpath 'string(//action[@id="org.corvala.wake.set"]/defaults/allow_active)' \
  "$work/root/usr/share/polkit-1/actions/org.corvala.wake.policy")" = yes ] || miss "an active session is not allowed to set the wake"
for who in allow_any allow_inactive; do
  [ "$(xmllint --xpath "string(//action[@id='org.corvala.wake.set']/defaults/$who)" \
    "$work/root/usr/share/polkit-1/actions/org.corvala.wake.policy")" = no ] || miss "polkit's $who is not 'no'"
done
# Root runs the helper: it links QtCore and Qt DBus and no other part of Qt.
helper_qt=$(readelf -d "$work/root/usr/libexec/corvala/corvala-wake-helper" | grep -o 'libQt6[A-Za-z]*' | sort -u | tr '\n' ' ')
[ "$helper_qt" = "libQt6Core libQt6DBus " ] || miss "the wake helper links $helper_qt"
echo "the wake helper's parts checked"

# Installed into a root of its own and removed again with dpkg -r: nothing of
# the wake helper stays.
dpkg_root=$work/dpkg-root
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
: >"$dpkg_root/var/lib/dpkg/status"
# Scripts run outside the root, told it by DPKG_ROOT: the root has no shell to chroot into.
dpkg_in_root=(dpkg --root="$dpkg_root" --log="$work/dpkg.log" --force-depends --force-not-root --force-script-chrootless)
"${dpkg_in_root[@]}" -i "$deb" >"$work/dpkg-install.log" 2>&1 || { cat "$work/dpkg-install.log"; miss "dpkg -i into a root of its own failed"; }
for part in "${wake_parts[@]}"; do
  [ -e "$dpkg_root/$part" ] || miss "dpkg -i did not install $part"
done
"${dpkg_in_root[@]}" -r corvala >"$work/dpkg-remove.log" 2>&1 || { cat "$work/dpkg-remove.log"; miss "dpkg -r failed"; }
for part in "${wake_parts[@]}"; do
  [ ! -e "$dpkg_root/$part" ] || miss "dpkg -r left $part"
done
echo "dpkg -r removes the wake helper's parts"

# The helper's kept times outlive a removal and go with a purge.
state=$dpkg_root/var/lib/corvala
mkdir -p "$state"
echo "1000 1800000000" >"$state/wake-alarms"
"${dpkg_in_root[@]}" -i "$deb" >"$work/dpkg-install.log" 2>&1 || { cat "$work/dpkg-install.log"; miss "dpkg -i again failed"; }
"${dpkg_in_root[@]}" -r corvala >"$work/dpkg-remove.log" 2>&1 || { cat "$work/dpkg-remove.log"; miss "dpkg -r failed"; }
[ -f "$state/wake-alarms" ] || miss "dpkg -r took the wake helper's kept times"
"${dpkg_in_root[@]}" -P corvala >"$work/dpkg-purge.log" 2>&1 || { cat "$work/dpkg-purge.log"; miss "dpkg -P failed"; }
[ ! -e "$state" ] || miss "dpkg -P left /var/lib/corvala"
echo "dpkg -r keeps /var/lib/corvala, dpkg -P removes it"

# The companion's user unit, in the user manager's folder for packages,
# naming the installed executable; dpkg -r takes it away, so that no enabled
# unit is left to fail at every login.
unit=./usr/lib/systemd/user/corvala.service
grep -qxF "$unit" <<<"$files" || miss "the package lacks $unit"
for line in 'ExecStart="/usr/bin/corvala-service"' "Restart=on-failure" "WantedBy=default.target" \
  "Documentation=man:corvala-service(1)"; do
  grep -qxF "$line" "$work/root/$unit" || miss "the unit lacks '$line'"
done
[ ! -e "$dpkg_root/$unit" ] || miss "dpkg -r left $unit"
echo "the package ships $unit, and dpkg -r removes it"

# The unpacked player beside a stand-in user manager on a private session
# bus, which knows the package's unit as installed and disabled: the player
# has it enabled and started, and writes no unit of its own.
start_private_x "$work" || fail "Xvfb did not start"
start_private_bus "$work" || fail "no private session bus"
# What the player plays below goes to a null sink of its own.
start_private_sound "$work" || fail "no private sound server"
"$build/tests/fake_systemd" "$DBUS_SESSION_BUS_ADDRESS" "$work/manager.log" --disabled >"$work/manager.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/manager.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/manager.out" || fail "the stand-in user manager did not start"
mkdir "$work/home"
(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME= exec "$work/root/usr/bin/corvala") >"$work/player.log" 2>&1 &
player_pid=$!
for _ in $(seq 100); do [ -f "$work/home/.config/corvala/auto.ini" ] && break; sleep 0.1; done
[ -f "$work/home/.config/corvala/auto.ini" ] || miss "the unpacked player keeps no files in ~/.config/corvala"
[ ! -e "$work/root/usr/bin/auto.ini" ] || miss "the unpacked player wrote beside its executable"
ls "$work/home/.config/corvala" | sed 's/^/kept in ~\/.config\/corvala: /'
for _ in $(seq 100); do grep -q "^StartUnit corvala.service" "$work/manager.log" 2>/dev/null && break; sleep 0.1; done
grep -qx "EnableUnitFiles corvala.service" "$work/manager.log" || miss "the installed player did not enable the package's unit"
grep -qx "StartUnit corvala.service" "$work/manager.log" || miss "the installed player did not start the package's unit"
[ ! -e "$work/home/.config/systemd/user/corvala.service" ] || miss "the installed player wrote a unit of its own"
echo "the installed player enabled and started the package's unit: $(tr '\n' ';' <"$work/manager.log")"

# The installed player finds its tag reader from its own folder: the album,
# which only the full tags name, reaches the desktop's media controls.
sox -n -r 44100 -c 1 "$work/tone.wav" synth 30 sine 440 gain -12
lame --quiet -b 64 --id3v2-only --tt "Packaged Song" --ta "Packaged Artist" --tl "Packaged Album" "$work/tone.wav" "$work/tagged.mp3"
playerctl --player=corvala open "file://$work/tagged.mp3" || miss "the installed player took no file over its media controls"
for _ in $(seq 100); do
  [ "$(playerctl --player=corvala metadata album 2>/dev/null)" = "Packaged Album" ] && break
  sleep 0.1
done
album=$(playerctl --player=corvala metadata album 2>/dev/null || true)
[ "$album" = "Packaged Album" ] || miss "the installed player read no full tags: the album is '$album'"
grep -F "tags cannot be read" "$work/player.log" && miss "the installed player could not open its tag reader"
echo "the installed player read the album from the file's tags: $album"
summary
