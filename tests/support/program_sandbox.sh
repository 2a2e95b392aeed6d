# Sourced by the tests that run the real programs; set test_name first.
# Every wait below waits for the condition the next step needs, never for a
# fixed time, with a generous upper bound: the sanitizer build on a machine
# that runs the whole suite at once is many times slower than a plain run.
# Gives:
#   $work         a private folder, removed at the end, together with the
#                 program ($program_pid) and the X server ($xvfb_pid) when
#                 they still run
#   $wait_limit   the upper bound of each wait, in seconds
#   fail MESSAGE  ends the test with the message
#   poll_until SECONDS COMMAND...
#                 runs COMMAND until it succeeds; false after SECONDS
#   start_xvfb    a virtual X server on a display number it chooses itself,
#                 exported as DISPLAY
#   find_window PATTERN
#                 prints the id of a visible window whose name matches
#                 PATTERN once there is one; false after $wait_limit. A
#                 window that vanishes while xdotool looks at it (BadWindow)
#                 only makes it look again.
#   window_shown ID PATTERN
#                 true while the window ID is visible under a matching name
#   wait_until_gone ID PATTERN
#                 waits for the window ID to be hidden or destroyed
#   focus_window ID
#                 gives the window the keyboard focus (there is no window
#                 manager) and waits until the X server reports it there
#   focus_named PATTERN
#                 finds a visible window matching PATTERN and gives it the
#                 keyboard focus, searching again when the window went away
#                 meanwhile; prints its id; false after $wait_limit
#   menu_barrier WINDOW
#                 opens the ﾌｧｲﾙ menu with Alt+F, waits for it to show, and
#                 closes it with Escape: the program handles its X events in
#                 order, so every key sent before has then been handled
#   wait_for_end  waits up to $wait_limit for $program_pid to end by itself;
#                 false when it still runs
#   quit_through_menu WINDOW
#                 ends TORVAN-K through its menu (ﾌｧｲﾙ → Torvane の終了: Alt+F,
#                 X) and checks that it ended well
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
wait_limit=${TORVAN_TEST_WAIT_LIMIT:-60}
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }

poll_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# shellcheck source=../../scripts/private-x-server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-x-server.sh"
start_xvfb() {
  start_private_x_server "$work" 1280x1024x24 "$wait_limit" || fail "no X server"
}

# The first visible window matching $1, or nothing; xdotool's errors about
# windows that went away meanwhile are no answer.
visible_window_now() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true
}

find_window() {
  local id end=$((SECONDS + wait_limit))
  while :; do
    id=$(visible_window_now "$1")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

window_shown() {
  xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1"
}

window_hidden() { ! window_shown "$1" "$2"; }

wait_until_gone() {
  poll_until "$wait_limit" window_hidden "$1" "$2"
}

focus_taken() {
  xdotool windowfocus "$1" 2>/dev/null || return 1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

focus_window() {
  poll_until "$wait_limit" focus_taken "$1" || fail "the window $1 did not take the keyboard focus"
}

focus_named() {
  local id end=$((SECONDS + wait_limit))
  while :; do
    id=$(visible_window_now "$1")
    if [ -n "$id" ] && focus_taken "$id"; then
      echo "$id"
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The program's visible windows (Qt names each with its process id).
program_windows() {
  xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | sort || true
}

# True once the program shows a window that was not among $1.
new_window_shown() {
  [ -n "$(comm -13 <(printf '%s\n' "$1") <(program_windows))" ]
}

# Opens the ﾌｧｲﾙ menu of WINDOW; prints the windows shown before it.
open_file_menu() {
  local before
  before=$(program_windows)
  focus_window "$1"
  xdotool key alt+f
  poll_until "$wait_limit" new_window_shown "$before" || fail "the ﾌｧｲﾙ menu did not open"
  printf '%s\n' "$before"
}

no_new_window() { ! new_window_shown "$1"; }

menu_barrier() {
  local before
  before=$(open_file_menu "$1")
  xdotool key Escape
  poll_until "$wait_limit" no_new_window "$before" || fail "the ﾌｧｲﾙ menu did not close"
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

wait_for_end() {
  poll_until "$wait_limit" program_ended
}

quit_through_menu() {
  open_file_menu "$1" >/dev/null
  xdotool key x
  wait_for_end || fail "the program did not end through its exit path"
  wait "$program_pid" || fail "the program ended with an error: $(cat "$work/program.log")"
  program_pid=""
}
