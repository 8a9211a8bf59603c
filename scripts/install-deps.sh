#!/usr/bin/env bash
# Installs the Debian packages the build, the player and the tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev
  libmpv-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick libxcb1-dev libxcb-shape0-dev libxcb-damage0-dev
  lame sox dbus-daemon tzdata
  pulseaudio pulseaudio-utils libpulse-dev mpv openbox
  dpkg-dev file desktop-file-utils appstream lintian
  libtag1-dev ffmpeg
  clang-19 libclang-rt-19-dev llvm-19
  playerctl
  # The wake helper's tests: dbus-send as a second user; xmllint and the
  # DTD of polkit's action files (polkitd).
  dbus-bin libxml2-utils polkitd
  # The notifications' smoke test on a real notification server.
  dunst
  # The sound server's return tested with PipeWire as well as PulseAudio.
  pipewire pipewire-pulse wireplumber
  # The layering check reads the build's files.
  python3
  # Cookies for a private X server that refuses clients without one.
  xauth
  # The dialogs' window hints and frames read back, and a stand-in panel.
  x11-utils
  # The player's native Wayland plugin, and a private compositor for its
  # tests: weston's headless backend, with XWayland for the X11 case.
  qt6-wayland weston xwayland
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Several checkouts may install at once: wait for apt's locks instead of failing.
  wait_for_lock=(-o DPkg::Lock::Timeout=600)
  "${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
