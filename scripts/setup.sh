#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the project needs (the
# GStreamer plugins play the training sounds; the SVG plugins draw the program's icon at every size;
# desktop-file-utils, appstream and lintian check the installed desktop entry, AppStream data and
# the Debian package; openbox and the X damage and test libraries serve the felt-time benchmark, which
# runs the program under Xvfb with a window manager).
# Safe to run again: it does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev
  qt6-speech-dev qt6-speech-flite-plugin qt6-multimedia-dev qt6-declarative-dev qt6-svg-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libxkbcommon-dev libgl-dev
  libpugixml-dev libxml2-dev libzip-dev libssl-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  socat curl poppler-utils fonts-liberation2 xvfb xauth libxml2-utils
  openbox libxcb-damage0-dev libxcb-xtest0-dev libxcb-xfixes0-dev
  desktop-file-utils appstream lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
