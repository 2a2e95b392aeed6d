#!/usr/bin/env bash
# Sends SIGTERM, SIGHUP and SIGINT to the real TORVAN-K, as a session end, a
# system shutdown, a closed terminal or Ctrl+C in it do, and checks that each
# takes the exit path:
#   1. on a virtual X server, a clean sheet: SIGTERM ends the program at once
#      and the view (the 200 % zoom chosen with F8) is stored;
#   2. a modified sheet: SIGHUP shows the question about unsaved changes;
#      Escape (キャンセル) keeps the program running; SIGINT asks again,
#      Escape again; SIGTERM asks again and No ends it, with the view stored;
#   3. on Qt's offscreen platform, where no window can be shown: SIGTERM
#      ends the program without a question and stores the view.
#   4. Purvex, which keeps nothing: SIGTERM and SIGINT end it cleanly.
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

main_window() {
  find_window "$1" || fail "no main window '$1' appeared; program output: $(cat "$work/program.log")"
}

# The question box: a visible window titled exactly "Torvane for Win".
# Prints its id once it has the keyboard focus.
question_box() {
  focus_named '^Torvane for Win$' || fail "$1: no question about the unsaved sheet appeared"
}

# 1. A clean sheet ends at once and keeps its view.
export QT_QPA_PLATFORM=xcb
fresh_settings
start_program
window=$(main_window '^無題 - Torvane for Win$')
focus_window "$window"
xdotool key F8
# The signal comes on another path than the keys: F8 must be handled first.
menu_barrier "$window"
kill -TERM "$program_pid"
expect_end "SIGTERM on a clean sheet"
grep -q '^MainViewZoomType=3$' "$ini" || fail "SIGTERM: the 200 % zoom was not stored"
grep -q '^MainWindowState=0$' "$ini" || fail "SIGTERM: the window state was not stored"

# 2. A modified sheet asks; Cancel keeps it, No ends it.
fresh_settings
start_program
window=$(main_window '^無題 - Torvane for Win$')
focus_window "$window"
xdotool key F8
# Type a text into the item text input dialog and confirm it with Enter;
# without a window manager the keyboard focus is given by hand. Keys that
# reach the dialog before it is ready are lost: then once more.
modified=""
for _ in 1 2 3; do
  dialog=$(visible_window_now '^項目の入力$')
  if [ -z "$dialog" ]; then
    focus_window "$window"
    xdotool key ctrl+i
    dialog=$(find_window '^項目の入力$') || fail "the item text input dialog did not open"
  fi
  focus_window "$dialog"
  xdotool type --delay 50 abc
  xdotool key Return
  poll_until $((wait_limit / 3)) window_hidden "$dialog" '^項目の入力$' || continue
  if poll_until $((wait_limit / 3)) window_shown "$window" '^無題 - Torvane for Win\(更新\)$'; then
    modified=$window
    break
  fi
done
[ -n "$modified" ] || fail "the typed text did not modify the sheet"

# Sends the signal, answers its question with Escape (キャンセル) and checks
# that the program still runs with its sheet: the ﾌｧｲﾙ menu still opens, and
# nothing was stored.
signal_cancelled() {
  kill -"$1" "$program_pid"
  box=$(question_box "SIG$1")
  xdotool key Escape
  wait_until_gone "$box" '^Torvane for Win$' || fail "SIG$1: Escape did not close the question"
  kill -0 "$program_pid" 2>/dev/null || fail "SIG$1: Cancel in the question did not keep the program running"
  menu_barrier "$window"
  grep -q '^MainViewZoomType=3$' "$ini" && fail "SIG$1: the view was stored although the exit was cancelled"
  return 0
}
signal_cancelled HUP
# Ctrl+C in the terminal: the same question, not an end with code 130.
signal_cancelled INT

kill -TERM "$program_pid"
box=$(question_box "SIGTERM")
xdotool key alt+n
expect_end "SIGTERM on a modified sheet, answered No"
grep -q '^MainViewZoomType=3$' "$ini" || fail "SIGTERM after No: the 200 % zoom was not stored"

# 3. No window can be shown: no question, the view is stored.
export QT_QPA_PLATFORM=offscreen
fresh_settings
start_program
# The first run writes the whole file at once, the window state with it.
poll_until "$wait_limit" grep -q '^MainWindowState=' "$ini" 2>/dev/null ||
  fail "offscreen: the first run wrote no settings"
# Only the exit path writes the window state back.
sed -i '/^MainWindowState=/d' "$ini"
kill -TERM "$program_pid"
expect_end "SIGTERM without a screen"
grep -q '^MainWindowState=0$' "$ini" || fail "offscreen: SIGTERM did not store the window state"
# 4. Purvex ends through its event loop.
export QT_QPA_PLATFORM=xcb
for signal in TERM INT; do
  fresh_settings
  start_program "$remover"
  main_window '^Purvex for Win$' >/dev/null
  kill -"$signal" "$program_pid"
  expect_end "SIG$signal to Purvex"
done

echo "run_signal_test: SIGTERM, SIGHUP and SIGINT took the exit path, asked about the modified sheet, stored the view"
