#!/usr/bin/env bash
# Installs, with apt-get, whatever Korvana's build and tests need and this
# machine lacks. Does nothing when everything is there.
set -euo pipefail

packages=(
  # native build, tests, benchmarks
  g++ cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev
  # Windows build and running it
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools wine wine64 xvfb x11-utils
  # Wine's own fonts (Courier, MS Sans Serif, Tahoma) for the screenshots
  fonts-wine
  # Arabic-script glyphs under Wine: Wine's Tahoma and DejaVu Sans Mono with
  # the Arabic script of Noto Sans Arabic UI (Urdu's letters too), merged by
  # fontTools into the prefix's dialog and monospace fonts; PakType Naskh
  # and DejaVu Sans linked behind
  fonts-dejavu-core fonts-paktype fonts-noto-ui-core python3-fonttools
  # localedef and the locales' sources: a test's own Arabic locale for Wine
  locales
  # the catalogues' validator (msgfmt) and merger (msgmerge)
  gettext
  # real peers and tools the tests use
  imagemagick sox lame ffmpeg clang libclang-rt-14-dev python3 tzdata xinetd
  chrony python3-icalendar
  # a faked, accelerated clock for the tray program's day under Wine
  libfaketime faketime
  # a network namespace with loopback only for every test that runs the programs
  iproute2 util-linux
  # release packages
  nsis zip unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# chrony is here for chronyd, which the time-server tests start themselves on
# loopback; the package's own service would set this machine's clock from the
# internet, so under systemd it is masked before the package could start it.
if [[ " ${missing[*]} " == *" chrony "* ]] && [ -d /run/systemd/system ]; then
  $SUDO systemctl mask chrony.service >/dev/null 2>&1 || true
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
