#!/usr/bin/env bash
# Start-up of TORVAN-K as a whole process under a virtual X server: from the
# start of the process until its main window is on the screen, against a
# bare Qt Widgets program with one empty window (bench_bare_window), both
# built here in release mode and measured in the same run. Each program is
# closed again after its window appeared (TORVAN-K through its exit path).
# Prints the median of each and the ratio; the goal is at most 1.5.
# Beside the time, the memory: the whole process's peak resident set
# (VmHWM) once the window has been shown, against the bare window's; the
# goal is at most 1.3. Every measured start is a second start, with the
# settings of the first present.
# A plain window with a menu bar of Japanese captions and a toolbar
# (bench_menu_window) is measured beside them and printed for comparison:
# what such a window costs before any of TORVAN-K's own work.
#   scripts/bench-startup.sh [RUNS]
# TORVAN_BENCH_BUILD names the build folder (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
scripts/install-deps.sh >/dev/null
build=${TORVAN_BENCH_BUILD:-build-bench}
scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DTORVAN_BUILD_TESTS=OFF \
  -DTORVAN_BUILD_BENCHMARKS=ON
torvan=$build/label_printer/ui/main/TORVAN-K
bare=$build/label_printer/ui/main/bench_bare_window
menu=$build/label_printer/ui/main/bench_menu_window

# shellcheck source=scripts/private-x-server.sh
source scripts/private-x-server.sh
private_session
start_private_x_server "$work" || { echo "bench-startup: no X server" >&2; exit 1; }

# Milliseconds from the start of the process until a visible window of that
# name exists, and the process's peak resident set in KiB a moment later
# (the first paint done); then the window is closed and the process waited
# for.
measure() {
  local name=$1 close=$2
  shift 2
  local start end pid window
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  window=$(wait_visible_window "$name" "$pid" 2000) || {
    echo "bench-startup: no window \"$name\" from $1" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  }
  end=$(now_ms)
  sleep 0.3
  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  if [ "$close" = menu ]; then
    xdotool windowfocus --sync "$window"
    sleep 0.2
    xdotool key alt+f
    sleep 0.2
    xdotool key x
  else
    kill "$pid"
  fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "bench-startup: $1 did not end when asked; stopped" >&2
    kill "$pid"
  fi
  wait "$pid" 2>/dev/null || true
  awk -v a="$start" -v b="$end" -v m="$peak" 'BEGIN { printf "%.1f %d\n", b - a, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The median of a column (1: milliseconds, 2: KiB) of a file of runs.
column_median() { awk -v c="$1" '{ print $c }' "$2" | median; }
# The lowest and highest of a column, as "low-high".
column_range() { awk -v c="$1" '{ print $c }' "$2" | sort -n | awk 'NR == 1 { l = $1 } { h = $1 } END { print l "-" h }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# One start of each first, so that the first run's settings and the disk
# cache do not count.
measure '^無題 - Torvane for Win$' menu "$torvan" >/dev/null
measure '^bench_bare_window$' kill "$bare" --stay >/dev/null
measure '^bench_menu_window$' kill "$menu" --stay >/dev/null
: >"$work/torvan"
: >"$work/bare"
: >"$work/menu"
for _ in $(seq "$runs"); do
  measure '^bench_bare_window$' kill "$bare" --stay >>"$work/bare"
  measure '^bench_menu_window$' kill "$menu" --stay >>"$work/menu"
  measure '^無題 - Torvane for Win$' menu "$torvan" >>"$work/torvan"
done
torvan_ms=$(column_median 1 "$work/torvan")
bare_ms=$(column_median 1 "$work/bare")
menu_ms=$(column_median 1 "$work/menu")
torvan_kib=$(column_median 2 "$work/torvan")
bare_kib=$(column_median 2 "$work/bare")
menu_kib=$(column_median 2 "$work/menu")
ratio() { awk -v t="$1" -v b="$2" 'BEGIN { printf "%.2f", t / b }'; }
row() { # name file ms kib
  printf 'bench-startup: %-24s %8s ms [%s]  %6s MiB [%s MiB]\n' "$1" "$3" "$(column_range 1 "$2")" \
    "$(mib "$4")" "$(column_range 2 "$2" | awk -F- '{ printf "%.1f-%.1f", $1 / 1024, $2 / 1024 }')"
}
echo "bench-startup: $runs runs each in turn; median time to the first shown window [lowest-highest],"
echo "bench-startup: median peak resident set of the whole process (VmHWM) [lowest-highest]"
row "bare Qt Widgets window:" "$work/bare" "$bare_ms" "$bare_kib"
row "plain menu bar window:" "$work/menu" "$menu_ms" "$menu_kib"
row "TORVAN-K main window:" "$work/torvan" "$torvan_ms" "$torvan_kib"
echo "bench-startup: plain menu bar window, for comparison: time ratio $(ratio "$menu_ms" "$bare_ms"), memory ratio $(ratio "$menu_kib" "$bare_kib")"
echo "bench-startup: time ratio $(ratio "$torvan_ms" "$bare_ms") (goal: at most 1.50)"
echo "bench-startup: memory ratio $(ratio "$torvan_kib" "$bare_kib") (goal: at most 1.30)"
