#!/usr/bin/env bash
# Cross-builds TORVAN-K and Purvex for 64-bit Windows with Debian's mingw-w64,
# against a qtbase built from Debian's source (scripts/build-qt-mingw.sh, kept
# in a cache folder after the first time), then makes the setup program and
# the portable zip in dist/ (scripts/windows/package.sh).
#   scripts/build-windows.sh [BUILD_DIR] [extra cmake arguments...]
# BUILD_DIR defaults to build-windows. TORVAN_WINDOWS_PACKAGE=0 skips dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-windows}
shift || true
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

scripts/install-deps.sh windows
QT_PREFIX=$(scripts/build-qt-mingw.sh | tail -n1)
CSV_PREFIX=$(scripts/windows/build-libcsv-mingw.sh | tail -n1)

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$QT_PREFIX/mingw-toolchain.cmake" \
  -DTORVAN_LIBCSV="$CSV_PREFIX/lib/libcsv.a" \
  -DTORVAN_LIBCSV_INCLUDE="$CSV_PREFIX/include" \
  -DTORVAN_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh;$QT_PREFIX" \
  "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

if [ "${TORVAN_WINDOWS_PACKAGE:-1}" != 0 ]; then
  scripts/windows/package.sh "$BUILD_DIR" "$QT_PREFIX"
fi
