#!/usr/bin/env bash
# Makes the screenshot of the README and the AppStream metadata: the main
# window with a filled sheet (docs/screenshot-sheet.dat, opened from the
# command line) on a virtual X server of its own, with first-run settings.
#   scripts/screenshot.sh [BUILD_DIR] [OUTPUT]   (build, docs/screenshot.png)
# Needs a built TORVAN-K, Xvfb, xdotool and ImageMagick (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
OUTPUT=${2:-docs/screenshot.png}
program=$BUILD_DIR/label_printer/ui/main/TORVAN-K
[ -x "$program" ] || { echo "screenshot: build first ($program is missing)" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
# The program takes its exit path on SIGTERM and writes its settings: wait
# for it (a moment, then SIGKILL) before its folder goes.
stop() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work" || true
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/home" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=xcb LANG=ja_JP.UTF-8
unset LC_ALL
# shellcheck source=scripts/private-x-server.sh
source scripts/private-x-server.sh
start_private_x_server "$work" 1280x900x24 || { echo "screenshot: no X server" >&2; exit 1; }

cp docs/screenshot-sheet.dat "$work/videolabels.dat"
"$program" "$work/videolabels.dat" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^VIDEOLABELS\.DAT - Torvane for Win$' | head -n1) || {
  echo "screenshot: the sheet did not open: $(cat "$work/program.log")" >&2
  exit 1
}
# At 100 % the spine labels can be read; a window wide enough for the sheet.
xdotool windowsize --sync "$window" 1100 800 || true
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key F7
sleep 1
/usr/bin/import -window "$window" "$OUTPUT"
echo "screenshot: wrote $OUTPUT ($(identify -format '%wx%h' "$OUTPUT"))"
