#!/usr/bin/env bash
# Sends SIGTERM and SIGHUP to the real TORVAN-K, as a session end, a system
# shutdown or a closed terminal do, and checks that each takes the exit path:
#   1. on a virtual X server, a clean sheet: SIGTERM ends the program at once
#      and the view (the 200 % zoom chosen with F8) is stored;
#   2. a modified sheet: SIGHUP shows the question about unsaved changes;
#      Escape (キャンセル) keeps the program running; SIGTERM asks again and
#      No ends it, with the view stored;
#   3. on Qt's offscreen platform, where no window can be shown: SIGTERM
#      ends the program without a question and stores the view.
#   4. Purvex, which keeps nothing: SIGTERM ends it cleanly.
#   run_signal_test.sh PATH_TO_TORVAN-K PATH_TO_PURVEX
set -euo pipefail
program=$1
remover=$2
test_name=run_signal_test
# shellcheck source=../support/program_sandbox.sh
source "$(dirname "$0")/../support/program_sandbox.sh"

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER

start_xvfb

# A fresh settings folder for each run; prints the settings file's path.
fresh_settings() {
  rm -rf "$work/config"
  mkdir -p "$work/config"
  export XDG_CONFIG_HOME=$work/config
  ini="$XDG_CONFIG_HOME/VB and VBA Program Settings/Torvane for Win.ini"
}

start_program() {
  "${1:-$program}" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# Waits for the program to end by itself; fails if it does not, or ended by
# the signal instead of through its exit path.
expect_end() {
  wait_for_end || fail "$1: the program did not end"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "$1: the program ended with status $status, not through its exit path: $(cat "$work/program.log")"
}

focus() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
}

main_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1 ||
    fail "no main window '$1' appeared; program output: $(cat "$work/program.log")"
}

# The question box: a visible window titled exactly "Torvane for Win".
question_box() {
  timeout 10 xdotool search --sync --onlyvisible --name '^Torvane for Win$' | head -n1 ||
    fail "$1: no question about the unsaved sheet appeared"
}

# 1. A clean sheet ends at once and keeps its view.
export QT_QPA_PLATFORM=xcb
fresh_settings
start_program
window=$(main_window '^無題 - Torvane for Win$')
focus "$window"
xdotool key F8
sleep 0.3
kill -TERM "$program_pid"
expect_end "SIGTERM on a clean sheet"
grep -q '^MainViewZoomType=3$' "$ini" || fail "SIGTERM: the 200 % zoom was not stored"
grep -q '^MainWindowState=0$' "$ini" || fail "SIGTERM: the window state was not stored"

# 2. A modified sheet asks; Cancel keeps it, No ends it.
fresh_settings
start_program
window=$(main_window '^無題 - Torvane for Win$')
focus "$window"
xdotool key F8
sleep 0.3
# Type a text into the item text input dialog and confirm it with Enter;
# without a window manager the keyboard focus is given by hand, and once more
# if the dialog was not ready for it.
modified=""
for _ in 1 2 3; do
  if ! dialog=$(xdotool search --onlyvisible --name '^項目の入力$' | head -n1) || [ -z "$dialog" ]; then
    focus "$window"
    xdotool key ctrl+i
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^項目の入力$' | head -n1) ||
      fail "the item text input dialog did not open"
  fi
  sleep 0.5
  focus "$dialog"
  xdotool type --delay 50 abc
  sleep 0.3
  xdotool key Return
  if modified=$(timeout 5 xdotool search --sync --onlyvisible --name '^無題 - Torvane for Win\(更新\)$' | head -n1); then
    break
  fi
done
[ -n "$modified" ] || fail "the typed text did not modify the sheet"

kill -HUP "$program_pid"
box=$(question_box "SIGHUP")
focus "$box"
xdotool key Escape
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "SIGHUP: Cancel in the question did not keep the program running"
grep -q '^MainViewZoomType=3$' "$ini" && fail "SIGHUP: the view was stored although the exit was cancelled"

kill -TERM "$program_pid"
box=$(question_box "SIGTERM")
focus "$box"
xdotool key alt+n
expect_end "SIGTERM on a modified sheet, answered No"
grep -q '^MainViewZoomType=3$' "$ini" || fail "SIGTERM after No: the 200 % zoom was not stored"

# 3. No window can be shown: no question, the view is stored.
export QT_QPA_PLATFORM=offscreen
fresh_settings
start_program
for _ in $(seq 200); do [ -f "$ini" ] && break; sleep 0.05; done
[ -f "$ini" ] || fail "offscreen: the first run wrote no settings"
sleep 1
# Only the exit path writes the window state back.
sed -i '/^MainWindowState=/d' "$ini"
kill -TERM "$program_pid"
expect_end "SIGTERM without a screen"
grep -q '^MainWindowState=0$' "$ini" || fail "offscreen: SIGTERM did not store the window state"
# 4. Purvex ends through its event loop.
export QT_QPA_PLATFORM=xcb
fresh_settings
start_program "$remover"
main_window '^Purvex for Win$' >/dev/null
kill -TERM "$program_pid"
expect_end "SIGTERM to Purvex"

echo "run_signal_test: SIGTERM and SIGHUP took the exit path, asked about the modified sheet, stored the view"
