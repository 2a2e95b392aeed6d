#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, in a Wine prefix of the run's
# own: ctest with the cross build's emulator (scripts/windows/wine-run.sh),
# Wine's helpers started before ctest. The tests that have no meaning on
# Windows (tests/windows_skips.txt) are left out and listed with why.
#   scripts/windows/test.sh [BUILD_DIR] [extra ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/../.."
# Wine's desktop process, started with the prefix, must see the display
# that the tests' windows go to: everything runs on one virtual display.
if [ -z "${TORVAN_WINE_DISPLAY:-}" ]; then
  export TORVAN_WINE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
BUILD_DIR=${1:-build-windows}
shift || true
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
own_prefix=""
if [ -z "${WINEPREFIX:-}" ]; then
  own_prefix=$(mktemp -d /tmp/torvan-wine-XXXXXX)
  export WINEPREFIX=$own_prefix
fi
cleanup() {
  scripts/windows/wine-prefix.sh stop
  if [ -n "$own_prefix" ]; then rm -rf "$own_prefix"; fi
}
trap cleanup EXIT
scripts/windows/wine-prefix.sh start

skipped=()
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  skipped+=("${line%%:*}")
  echo "windows tests: skipped ${line}"
done <tests/windows_skips.txt
exclude="^($(IFS='|'; echo "${skipped[*]}"))\$"

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300 -E "$exclude" "$@"
