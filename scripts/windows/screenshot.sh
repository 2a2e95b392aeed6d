#!/usr/bin/env bash
# The README's screenshot of TORVAN-K for Windows under Wine: the main window
# with the filled sheet of scripts/screenshot.sh, on a virtual X server and
# in a Wine prefix of its own, with first-run settings.
#   scripts/windows/screenshot.sh [BUILD_DIR] [OUTPUT]
#   (build-windows, docs/screenshot-windows.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${1:-build-windows}
OUTPUT=${2:-docs/screenshot-windows.png}
program=$BUILD_DIR/TORVAN-K.exe
[ -f "$program" ] || { echo "screenshot: build first ($program is missing)" >&2; exit 1; }
work=$(mktemp -d)
export WINEPREFIX=$work/wine
xvfb_pid=""
cleanup() {
  scripts/windows/wine-prefix.sh stop
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work" || true
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
scripts/windows/wine-prefix.sh start

cp docs/screenshot-sheet.dat "$work/videolabels.dat"
scripts/windows/wine-run.sh "$(scripts/build-qt-mingw.sh --prefix)" "$program" \
  "Z:${work//\//\\}\\videolabels.dat" </dev/null >"$work/program.log" 2>&1 &
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^VIDEOLABELS\.DAT - Torvane for Win$' | head -n1) || {
  echo "screenshot: the sheet did not open: $(cat "$work/program.log")" >&2
  exit 1
}
xdotool windowsize --sync "$window" 1100 800 || true
xdotool windowfocus --sync "$window" || true
sleep 0.5
xdotool key F7
sleep 1.5
/usr/bin/import -window "$window" "$OUTPUT"
echo "screenshot: wrote $OUTPUT ($(identify -format '%wx%h' "$OUTPUT"))"
