#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: ctest's emulator
# (CMAKE_CROSSCOMPILING_EMULATOR) and the scripts' way to start one.
#   scripts/windows/wine-run.sh QT_PREFIX PROGRAM.exe [ARGUMENTS...]
# Qt's DLLs and the three DLLs of GCC's runtime are found through WINEPATH;
# Qt's plugins relative to Qt6Core.dll. Wine's own messages are silenced
# unless WINEDEBUG says otherwise. The Wine prefix is the caller's
# (WINEPREFIX); it must have been started (wine-prefix.sh) before.
set -euo pipefail
QT_PREFIX=$1
shift
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
GCC_DLLS=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
paths=("$QT_PREFIX/bin" "$GCC_DLLS" /usr/x86_64-w64-mingw32/lib)
winepath=""
for p in "${paths[@]}"; do winepath+="$(to_windows "$p");"; done
export WINEPATH="$winepath${WINEPATH:-}"
. "$(dirname "$0")/wine-env.sh"
# A QtTest program's own log to stdout is lost under Wine: the tests write
# it to a file (-o FILE,txt), which is shown here once the program ended.
logs=()
previous=""
for arg in "$@"; do
  if [ "$previous" = "-o" ] && [[ $arg == *,txt ]] && [ "${arg%,txt}" != - ]; then
    logs+=("${arg%,txt}")
  fi
  previous=$arg
done
for log in "${logs[@]}"; do rm -f "$log"; done
status=0
"$WINE" "$@" || status=$?
for log in "${logs[@]}"; do
  if [ -f "$log" ]; then cat "$log"; fi
done
exit $status
