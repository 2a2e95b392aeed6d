# shellcheck shell=bash
# Sourced by the scripts and tests that run the real programs on a virtual
# X server of their own (the README's screenshot, the start-up benchmark,
# the install test, the program tests), and the helpers they share:
#   start_private_x_server FOLDER [SCREEN] [SECONDS]
# starts Xvfb with one screen SCREEN (default 1280x1024x24) on a display
# number it picks itself, keeps its log in FOLDER/xvfb.log, sets xvfb_pid
# (the caller stops it) and exports DISPLAY. Returns 1, with the server's
# log on stderr, when no display is there within SECONDS (default 60).
#
# -noreset: without it the server resets whenever its last client leaves
# (each xdotool call, a program that ended), and a program started in that
# moment cannot connect.
start_private_x_server() {
  local folder=$1 screen=${2:-1280x1024x24} limit=${3:-60}
  unset WAYLAND_DISPLAY
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  local end=$((SECONDS + limit))
  while [ ! -s "$folder/display" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
    [ "$SECONDS" -le "$end" ]; do
    sleep 0.05
  done
  if [ ! -s "$folder/display" ]; then
    echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$folder/display")"
  export DISPLAY
}

# wait_visible_window NAME PID [TRIES]
# prints the id of a visible window whose name matches NAME once there is
# one, looking every 5 ms (xdotool's own --sync looks only twice a second);
# returns 1 after TRIES looks (default 4000: 20 s) or once PID has ended.
wait_visible_window() {
  local name=$1 pid=$2 tries=${3:-4000} window=""
  while [ "$tries" -gt 0 ] && kill -0 "$pid" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    tries=$((tries - 1))
    sleep 0.005
  done
  return 1
}

# Milliseconds since the epoch, to a tenth.
now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1e6 }'; }

# private_session
# a folder of its own, $work (removed at the end, with the X server of
# start_private_x_server), holding the settings and run-time folders of a
# first run: XDG_CONFIG_HOME, XDG_RUNTIME_DIR and QT_QPA_PLATFORM=xcb
# exported. Sets the EXIT trap.
private_session() {
  work=$(mktemp -d)
  xvfb_pid=""
  trap 'if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
  mkdir -p "$work/config" "$work/run"
  chmod 700 "$work/run"
  export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
}
