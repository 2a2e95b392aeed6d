#!/usr/bin/env bash
# Builds the smallest qtbase the Windows programs need (Core, Gui, Widgets,
# PrintSupport, Test, the windows platform plugin and the vista style) with
# Debian's mingw-w64 from Debian's own source of Qt, the version the Linux
# build uses, and installs it into a cache folder outside the repository.
#
# The folder is named by a key made of the versions of Qt, of the compilers
# and of the Windows headers, and of a hash of the configure options and of
# the toolchain file: a later build with the same key reuses it and pays
# nothing. Prints the folder on its last line of output (stdout); everything
# else goes to stderr.
#   scripts/build-qt-mingw.sh            build if missing, print the prefix
#   scripts/build-qt-mingw.sh --prefix   print the prefix it would use, only
# Environment: TORVAN_CACHE (default $XDG_CACHE_HOME/torvan-k, else
# ~/.cache/torvan-k), QT_MINGW_JOBS (default 8), QT_MINGW_KEEP_BUILD=1 keeps
# the source and build trees (1.7 GB) for a look after a failure.
set -euo pipefail

say() { echo "build-qt-mingw: $*" >&2; }

CACHE_ROOT=${TORVAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvan-k}
JOBS=${QT_MINGW_JOBS:-8}
TRIPLE=x86_64-w64-mingw32

version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }
QT_VERSION=$(version_of qt6-base-dev)
GCC_VERSION=$(version_of g++-mingw-w64-x86-64-posix)
HEADERS_VERSION=$(version_of mingw-w64-x86-64-dev)

# Everything a program of ours does not use is left out; Sql goes with it,
# so the SQLite that Debian's source removed is not needed. Debian's source
# also lacks the Wintab headers: no tablet events. direct2d must stay, the
# platform plugin's DirectWrite font database needs it.
CONFIGURE_OPTIONS=(
  -xplatform win32-g++ -device-option CROSS_COMPILE=$TRIPLE-
  -qt-host-path /usr
  -release -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu -no-openssl
  -no-feature-tabletevent
  -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
)

# The toolchain file lives inside the prefix: Qt's own toolchain file loads
# it by its absolute path.
toolchain_text() {
  cat <<EOF
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER $TRIPLE-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLE-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLE-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/$TRIPLE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
EOF
}

KEY_TEXT="qt6-base $QT_VERSION
g++-mingw-w64-x86-64-posix $GCC_VERSION
mingw-w64-x86-64-dev $HEADERS_VERSION
${CONFIGURE_OPTIONS[*]}
$(toolchain_text)"
KEY=$(printf '%s' "$KEY_TEXT" | sha256sum | cut -c1-12)
QT_SHORT=${QT_VERSION%%+*}
PREFIX=$CACHE_ROOT/qt-mingw-$QT_SHORT-$KEY
STAMP=$PREFIX/.complete

if [ "${1:-}" = "--prefix" ]; then
  echo "$PREFIX"
  exit 0
fi

if [ -f "$STAMP" ]; then
  say "cached: $PREFIX"
  echo "$PREFIX"
  exit 0
fi

for tool in $TRIPLE-g++-posix apt-get dpkg-source cmake ninja; do
  command -v "$tool" >/dev/null || {
    say "$tool is missing (scripts/install-deps.sh windows)"
    exit 1
  }
done

# An earlier build that did not finish leaves no stamp: start again.
rm -rf "$PREFIX"
mkdir -p "$PREFIX"
WORK=$CACHE_ROOT/work-qt-mingw-$KEY
rm -rf "$WORK"
mkdir -p "$WORK"
cleanup() {
  if [ "${QT_MINGW_KEEP_BUILD:-0}" != 1 ]; then rm -rf "$WORK"; fi
}
trap cleanup EXIT

toolchain_text >"$PREFIX/mingw-toolchain.cmake"
printf '%s\n' "$KEY_TEXT" >"$PREFIX/cache-key.txt"

# The source through apt with a sources list of our own: the machine's apt
# configuration stays as it is.
say "fetching Debian's source of qtbase $QT_VERSION"
SRC=$("$(dirname "$0")/windows/debian-source.sh" "qt6-base=$QT_VERSION" "$WORK/src" | tail -n1)
[ -n "$SRC" ] || {
  say "no source tree"
  exit 1
}

say "configuring ($JOBS jobs)"
mkdir -p "$WORK/build"
cd "$WORK/build"
nice -n 10 "$SRC/configure" "${CONFIGURE_OPTIONS[@]}" -prefix "$PREFIX" -- -GNinja \
  -DCMAKE_TOOLCHAIN_FILE="$PREFIX/mingw-toolchain.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
say "building"
nice -n 10 cmake --build . --parallel "$JOBS" >&2
say "installing into $PREFIX"
cmake --install . >&2
touch "$STAMP"
say "done: $PREFIX"
echo "$PREFIX"
