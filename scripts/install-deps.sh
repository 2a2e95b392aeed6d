#!/usr/bin/env bash
# Installs the Debian 12 packages that TORVAN-K and Purvex need to build, run
# and test. Only packages that are missing are installed. Run as root, or as a
# user who may use sudo.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config git clang-format
  # Qt 6 (Widgets, PrintSupport, Test, Help, translations)
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
  qt6-translations-l10n qt6-svg-dev libqt6svg6
  # the font configuration, read in the background at start-up
  libfontconfig-dev
  # Japanese fonts for the Windows face names the label files use
  fonts-ipafont-gothic fonts-ipafont-mincho
  # Latin faces with real italic and bold variants (the font dialog tests)
  fonts-dejavu-core fonts-dejavu-extra
  # printing through CUPS into PDF, and reading PDFs back as pixels
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils libcups2-dev
  # a virtual display, window driving and screenshots for the GUI tests
  xvfb xauth x11-utils xdotool imagemagick
  # sanitizers, fuzzing and benchmarks
  clang libclang-rt-14-dev libbenchmark-dev
  # validating the desktop integration and building the package
  desktop-file-utils appstream dpkg-dev file shared-mime-info libglib2.0-bin
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages are present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
