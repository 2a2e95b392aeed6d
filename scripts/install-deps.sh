#!/usr/bin/env bash
# Installs the Debian 12 packages that TORVAN-K and Purvex need, the one list
# of them. Only packages that are missing are installed. Run as root, or as a
# user who may use sudo.
#   scripts/install-deps.sh run       building and running (scripts/run.sh)
#   scripts/install-deps.sh package   that, and building the Debian package
#   scripts/install-deps.sh windows   building the Windows programs, their
#                                     tests under Wine and the setup program
#                                     (scripts/build-windows.sh)
#   scripts/install-deps.sh [test]    everything, the tests too (scripts/test.sh)
set -euo pipefail
WHAT=${1:-test}

RUN=(
  # build
  build-essential cmake ninja-build pkg-config
  # the CSV reader of the lists of texts (RFC 4180)
  libcsv-dev
  # Qt 6 (Widgets, PrintSupport, rcc for the help file, translations); Qt SVG
  # draws the toolbar pictures at the build
  qt6-base-dev qt6-translations-l10n qt6-svg-dev libqt6svg6
  # the font configuration, read in the background at start-up
  libfontconfig-dev
  # the X display, looked for before the window system is started
  libxcb1-dev
  # Japanese fonts for the Windows face names the label files use
  fonts-ipafont-gothic fonts-ipafont-mincho
  # printing through CUPS (the library is loaded on the first print)
  libcups2-dev
)
PACKAGE=(
  debhelper dpkg-dev
)
WINDOWS=(
  # cross compilers (GCC 12, POSIX threads) and the Windows headers
  mingw-w64
  # Debian's sources of Qt and libcsv, fetched and unpacked by apt
  dpkg-dev xz-utils
  # the tests under Wine, the setup program and the portable zip
  wine64 nsis zip
)
TEST=(
  git clang-format
  # Latin faces with real italic and bold variants (the font dialog tests)
  fonts-dejavu-core fonts-dejavu-extra
  # printing through a private CUPS server into PDF, and reading PDFs back
  # as pixels
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  # a virtual display, window driving and screenshots for the GUI tests
  xvfb xauth x11-utils xdotool imagemagick
  # sanitizers, fuzzing and benchmarks
  clang libclang-rt-14-dev libbenchmark-dev
  # the start-up benchmark's tool, which watches the window's drawing and
  # presses its keys through the X server (DAMAGE, XTEST)
  libxcb-damage0-dev libxcb-xtest0-dev
  # validating the desktop integration, the MIME type and the package
  desktop-file-utils appstream file shared-mime-info libglib2.0-bin lintian man-db
)

case $WHAT in
  run) PACKAGES=("${RUN[@]}") ;;
  package) PACKAGES=("${RUN[@]}" "${PACKAGE[@]}") ;;
  windows) PACKAGES=("${RUN[@]}" "${WINDOWS[@]}") ;;
  test) PACKAGES=("${RUN[@]}" "${PACKAGE[@]}" "${TEST[@]}" "${WINDOWS[@]}") ;;
  *) echo "usage: $0 [run|package|windows|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages for '$WHAT' are present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
