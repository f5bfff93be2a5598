#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Mirelune needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # build: compiler, the faster linker, build tool, compiler cache
  build-essential cmake ninja-build lld ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libqt6svg6
  libgl-dev
  # card database
  libsqlcipher-dev
  # sound: mixer with FluidSynth for MIDI, General MIDI soundfont, audio CD
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  libcdio-dev libcdio-paranoia-dev
  # fonts of the windows, the start page and the card deck
  fonts-wine fonts-liberation2 fonts-dejavu-core fonts-ebgaramond fonts-linuxlibertine
  fontconfig libfontconfig-dev
  # tests: headless X server, the RTF reader's fuzzer and its sanitizer runtime,
  # LibreOffice to open the journals the viewer writes, PDF text of printouts
  xvfb xauth clang libclang-rt-14-dev
  libreoffice-writer-nogui poppler-utils
  # the card texts' checker
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
