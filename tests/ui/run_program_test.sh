#!/usr/bin/env bash
# Starts TORVAN-K on a virtual X server of its own with a temporary settings
# folder, waits for its main window, opens the help with F1 (which loads no
# library beside Qt Widgets), changes the zoom with F8, closes the
# program through its menu (ﾌｧｲﾙ → Torvane の終了: Alt+F, X), and checks that
# the first run wrote every key and the exit path wrote the window values.
#   run_program_test.sh PATH_TO_TORVAN-K
set -euo pipefail
program=$1
test_name=run_program_test
# shellcheck source=../support/program_sandbox.sh
source "$(dirname "$0")/../support/program_sandbox.sh"

# Never the user's own settings or display.
mkdir -p "$work/config" "$work/home" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY

start_xvfb

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(find_window '^無題 - Torvane for Win$') ||
  fail "no main window appeared; program output: $(cat "$work/program.log")"

# Printing is a module loaded on its first use: a start that does not
# print loads no Qt Print Support.
maps=$(cat "/proc/$program_pid/maps")
for library in libQt6PrintSupport libtorvan-k-print; do
  ! grep -q "$library" <<<"$maps" || fail "the start-up loaded $library"
done

ini="$XDG_CONFIG_HOME/VB and VBA Program Settings/Torvane for Win.ini"
poll_until "$wait_limit" test -f "$ini" || fail "the first run wrote no settings at $ini"
keys=$(sed -n '/^\[Settings\]/,/^\[/p' "$ini" | grep -c '=')
[ "$keys" -eq 226 ] || fail "the first run wrote $keys keys, not 226"
grep -q '^MainViewZoomType=1$' "$ini" || fail "the first run did not store the 75 % zoom"

# No window manager: give the window the keyboard focus ourselves.
focus_window "$window"
# The help is the program's own viewer over its help file: opening it
# loads neither Qt Help, Qt Sql nor a module.
xdotool key F1
find_window '^Torvane for Win ヘルプ$' >/dev/null ||
  fail "F1 opened no help window; program output: $(cat "$work/program.log")"
maps=$(cat "/proc/$program_pid/maps")
for library in libQt6Help libQt6Sql libqsqlite libQt6PrintSupport libtorvan-k; do
  ! grep -q "$library" <<<"$maps" || fail "opening the help loaded $library"
done
focus_window "$window"
xdotool key F8
quit_through_menu "$window"

grep -q '^MainViewZoomType=3$' "$ini" || fail "the exit path did not store the 200 % zoom"
grep -q '^MainWindowState=0$' "$ini" || fail "the exit path did not store the window state"
grep -q '^MainPos=' "$ini" || fail "no MainPos after exit"
echo "run_program_test: started, drew its window, ended through the exit path, stored the view"
