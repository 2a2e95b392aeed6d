#!/usr/bin/env bash
# The command line of both programs, through the real programs:
# - --help and --version print and end without a display, a window or a
#   settings file, and an unknown option or a second file is refused;
# - a file named on the command line opens as the Open command opens it: a
#   label file gives its caption, a file that is no label file, a missing
#   file and a named pipe give the reader's stop message and leave the
#   untitled sheet.
#   command_line_test.sh PATH_TO_TORVAN-K PATH_TO_PURVEX LABEL_FILE
set -euo pipefail
program=$1
purvex=$2
label_file=$3
test_name=command_line_test
# shellcheck source=../support/program_sandbox.sh
source "$(dirname "$0")/../support/program_sandbox.sh"

mkdir -p "$work/config" "$work/home" "$work/run" "$work/files"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_RUNTIME_DIR=$work/run LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
ini="$XDG_CONFIG_HOME/VB and VBA Program Settings/Torvane for Win.ini"

# --- Without any display: the information options alone.
for p in "$program" "$purvex"; do
  name=$(basename "$p")
  out=$(env -u DISPLAY -u QT_QPA_PLATFORM timeout 20 "$p" --help) || fail "$name --help failed"
  grep -q "^Usage: .*$name \[options\]" <<<"$out" || fail "$name --help printed no usage: $out"
  grep -q -- '--version' <<<"$out" || fail "$name --help does not name --version: $out"
  out=$(env -u DISPLAY -u QT_QPA_PLATFORM timeout 20 "$p" --version) || fail "$name --version failed"
  grep -qx "$name [0-9][0-9.]*" <<<"$out" || fail "$name --version printed: $out"
done
grep -q '\[file\]' <<<"$(env -u DISPLAY "$program" -h)" || fail "TORVAN-K -h names no file argument"
[ ! -e "$XDG_CONFIG_HOME/VB and VBA Program Settings" ] || fail "an information option wrote settings"

# --- A virtual display for the rest.
export QT_QPA_PLATFORM=xcb
start_xvfb

# Refused command lines end with an error and open no window.
if timeout 20 "$program" --no-such-option >"$work/refused.log" 2>&1; then
  fail "an unknown option was accepted"
fi
grep -q 'no-such-option' "$work/refused.log" || fail "the unknown option was not named: $(cat "$work/refused.log")"
if timeout 20 "$program" "$label_file" "$label_file" >"$work/refused.log" 2>&1; then
  fail "two files were accepted"
fi

start() {
  (cd "$work/files" && exec "$program" "$@") >"$work/program.log" 2>&1 &
  program_pid=$!
}
visible() { find_window "$1"; }

# A label file, named relative to the current folder and with a blank in
# its name: the caption of Open.
cp "$label_file" "$work/files/Sheet one.dat"
start "Sheet one.dat"
window=$(visible '^SHEET ONE\.DAT - Torvane for Win$') ||
  fail "the label file did not open: $(cat "$work/program.log")"
quit_through_menu "$window"
cmp -s "$label_file" "$work/files/Sheet one.dat" || fail "opening changed the file"

# Files that Open refuses: the stop message over the window, then the
# untitled sheet as it was.
printf 'score=10\r\nname=abc\r\n' >"$work/files/other.dat"
mkfifo "$work/files/pipe.dat"
for file in other.dat missing.dat pipe.dat; do
  start "$file"
  message=$(focus_named '^Torvane for Win$') || fail "$file: no message: $(cat "$work/program.log")"
  xdotool key Return
  wait_until_gone "$message" '^Torvane for Win$' || fail "$file: Enter did not close the message"
  window=$(visible '^無題 - Torvane for Win$') || fail "$file: the untitled sheet is gone"
  quit_through_menu "$window"
done
[ -f "$ini" ] || fail "the program wrote no settings"
echo "command_line_test: help, version, refused command lines, a label file and three refused files"
