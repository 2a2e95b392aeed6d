#!/usr/bin/env bash
# Makes a Wine prefix ready for the Windows programs and their tests, outside
# ctest (Wine's helper processes would inherit ctest's pipes and hold it):
# starts a persistent wineserver, boots the prefix, turns the crash dialog
# off (it would wait for a click for ever) and keeps Wine from offering to
# install Mono and Gecko.
#   scripts/windows/wine-prefix.sh start   (WINEPREFIX names the prefix)
#   scripts/windows/wine-prefix.sh stop
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
export WINEPREFIX
. "$(dirname "$0")/wine-env.sh"
case ${1:-start} in
  start)
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p </dev/null >/dev/null 2>&1
    "$WINE" wineboot --init </dev/null >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1
    ;;
  stop)
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
