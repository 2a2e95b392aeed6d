# Sourced by the tests that run the real programs; set test_name first.
# Gives:
#   $work         a private folder, removed at the end, together with the
#                 program ($program_pid) and the X server ($xvfb_pid) when
#                 they still run
#   fail MESSAGE  ends the test with the message
#   start_xvfb    a virtual X server on a display number it chooses itself,
#                 exported as DISPLAY
#   wait_for_end  waits up to ten seconds for $program_pid to end by itself;
#                 false when it still runs
#   quit_through_menu WINDOW
#                 ends TORVAN-K through its menu (ﾌｧｲﾙ → Torvane の終了: Alt+F,
#                 X) and checks that it ended well; without a window manager
#                 the window is given the keyboard focus first
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

wait_for_end() {
  for _ in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}

quit_through_menu() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  wait_for_end || fail "the program did not end through its exit path"
  wait "$program_pid" || fail "the program ended with an error: $(cat "$work/program.log")"
  program_pid=""
}
