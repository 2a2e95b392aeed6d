#!/usr/bin/env bash
# Start-up and memory of TORVAN-K as a whole process under a virtual X
# server, against its floor: a plain window prepared as TORVAN-K is, with
# its size, menu bar captions and toolbar and an empty client area
# (startup_plain_window). A bare Qt Widgets window (startup_bare_window) is
# shown beside them for comparison. The three start in turn, RUNS times.
#
# The time runs from the start of the process until its window has been
# painted completely, taken from the X server's own events by
# measure_window_start; the memory is the whole process's peak resident set
# (VmHWM) once the window has been quiet for a moment. Every measured start
# is a second start, with the settings of the first present.
#
# Then the memory across zoom: starts at 100 % and at 200 % (peak), and a
# start at 50 % that goes through 100 zoom changes (F6 F7 F8 F5, 25 times)
# back to 50 %, against fresh starts at 50 % (resident set).
#
# Ends with one line per goal ("goal: ... MET" or "NOT MET") and exits with 1
# when a goal is missed.
#   scripts/bench-startup.sh [RUNS]
# TORVAN_BENCH_BUILD names the build folder (default build-bench);
# TORVAN_BENCH_NO_BUILD=1 takes it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-25}
build=${TORVAN_BENCH_BUILD:-build-bench}
if [ "${TORVAN_BENCH_NO_BUILD:-}" != 1 ]; then
  scripts/install-deps.sh >/dev/null
  scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DTORVAN_BUILD_BENCHMARKS=ON
fi
folder=$build/label_printer/ui/main
torvan=$folder/TORVAN-K
plain=$folder/startup_plain_window
bare=$folder/startup_bare_window
tool=$folder/measure_window_start
for program in "$torvan" "$plain" "$bare" "$tool"; do
  if [ ! -x "$program" ]; then
    echo "bench-startup: $program is missing (the tool needs libxcb-damage0-dev and libxcb-xtest0-dev)" >&2
    exit 2
  fi
done
torvan_title='無題 - Torvane for Win'

# shellcheck source=scripts/private-x-server.sh
source scripts/private-x-server.sh
private_session
start_private_x_server "$work" || { echo "bench-startup: no X server" >&2; exit 1; }

# measure TITLE [OPTIONS...] -- PROGRAM: "ms peak_kib current_kib cpu_ms [...]".
measure() {
  local title=$1
  shift
  "$tool" --title "$title" "$@"
}
torvan() { measure "$torvan_title" "$@" -- "$torvan"; }
plain() { measure startup_plain_window -- "$plain"; }
bare() { measure startup_bare_window -- "$bare"; }

# The zoom the next start of TORVAN-K opens at (0-3: 50, 75, 100, 200 %).
store=""
set_zoom() {
  [ -n "$store" ] || store=$(grep -rl '^MainViewZoomType=' "$work/config" | head -n1)
  if [ -z "$store" ]; then
    echo "bench-startup: no settings store with MainViewZoomType under $work/config" >&2
    exit 2
  fi
  sed -i "s/^MainViewZoomType=.*/MainViewZoomType=$1/" "$store"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# column FIELD FILE: the values of one field (1: ms, 2: peak KiB, 3: current KiB ...).
column() { awk -v c="$1" '{ print $c }' "$2"; }
column_median() { column "$1" "$2" | median; }
# "lowest-highest" of a field, in its unit (ms) or in MiB (KiB fields).
column_range() {
  column "$1" "$2" | sort -n | awk -v mib="$3" '
    NR == 1 { l = $1 } { h = $1 }
    END { if (mib) printf "%.1f-%.1f", l / 1024, h / 1024; else printf "%.1f-%.1f", l, h }'
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v t="$1" -v b="$2" 'BEGIN { printf "%.3f", t / b }'; }
# The median of the round-by-round ratio of a field, as "median [lowest-highest]".
paired_ratio() {
  paste "$2" "$3" | awk -v c="$1" -v n="$(head -n1 "$2" | wc -w)" '{ print $c / $(c + n) }' |
    sort -n | awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.3f [%.3f-%.3f]", m, v[1], v[NR] }'
}

missed=0
# goal NAME VALUE LIMIT TEXT: VALUE must be at most LIMIT.
goal() {
  local verdict=MET
  if ! awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    verdict="NOT MET"
    missed=1
  fi
  printf 'goal: %s: %s (goal <= %s): %s\n' "$1" "$4" "$3" "$verdict" >>"$work/goals"
}
: >"$work/goals"

# One start of each first, so that the first run's settings and the disk
# cache do not count.
torvan >/dev/null
plain >/dev/null
bare >/dev/null
: >"$work/torvan"
: >"$work/plain"
: >"$work/bare"
# The order turns from round to round, so that no program always follows
# the same one (the X server may still be cleaning up after the last).
for round in $(seq "$runs"); do
  case $((round % 3)) in
    0) order="bare plain torvan" ;;
    1) order="plain torvan bare" ;;
    2) order="torvan bare plain" ;;
  esac
  for program in $order; do
    "$program" >>"$work/$program"
  done
done
row() { # NAME FILE
  printf 'bench-startup: %-24s %6s ms [%s]  %5s MiB [%s]  %5s ms [%s]\n' "$1" \
    "$(column_median 1 "$2")" "$(column_range 1 "$2" "")" "$(mib "$(column_median 2 "$2")")" \
    "$(column_range 2 "$2" 1)" "$(column_median 4 "$2")" "$(column_range 4 "$2" "")"
}
echo "bench-startup: $runs starts of each in turn; median [lowest-highest] of the time from the"
echo "bench-startup: process's start to its window's first complete paint (X DAMAGE events),"
echo "bench-startup: of the peak resident set of the whole process (VmHWM), and of the processor"
echo "bench-startup: time of all its threads until that paint (for comparison: the machine's other"
echo "bench-startup: work does not count in it)"
row "bare Qt Widgets window:" "$work/bare"
row "plain Japanese window:" "$work/plain"
row "TORVAN-K main window:" "$work/torvan"
echo "bench-startup: for comparison, the plain window against the bare one: time" \
  "$(ratio "$(column_median 1 "$work/plain")" "$(column_median 1 "$work/bare")") x," \
  "memory $(ratio "$(column_median 2 "$work/plain")" "$(column_median 2 "$work/bare")") x"
time_ratio=$(ratio "$(column_median 1 "$work/torvan")" "$(column_median 1 "$work/plain")")
memory_ratio=$(ratio "$(column_median 2 "$work/torvan")" "$(column_median 2 "$work/plain")")
echo "bench-startup: start by start, TORVAN-K against the plain window: time $(paired_ratio 1 "$work/torvan" "$work/plain") x," \
  "memory $(paired_ratio 2 "$work/torvan" "$work/plain") x, processor time" \
  "$(ratio "$(column_median 4 "$work/torvan")" "$(column_median 4 "$work/plain")") x (medians)"
goal "start-up time to the first complete paint, TORVAN-K / plain Japanese window" \
  "$time_ratio" 1.05 "$time_ratio x"
goal "peak memory at start, TORVAN-K / plain Japanese window" "$memory_ratio" 1.05 \
  "$memory_ratio x"

# Memory across zoom, on the same store (the default sheet, B5).
zoom_runs=5
: >"$work/z100"
: >"$work/z200"
: >"$work/z50"
for _ in $(seq "$zoom_runs"); do
  set_zoom 2
  torvan >>"$work/z100"
  set_zoom 3
  torvan >>"$work/z200"
  set_zoom 0
  torvan >>"$work/z50"
done
set_zoom 0
torvan --keys F6,F7,F8,F5 --repeat 25 >"$work/changes"
set_zoom 1
p100=$(column_median 2 "$work/z100")
p200=$(column_median 2 "$work/z200")
r50=$(column_median 3 "$work/z50")
changed=$(column 6 "$work/changes")
echo "bench-startup: memory across zoom, $zoom_runs starts at each, median [lowest-highest]:"
echo "bench-startup:   peak at a start at 100 %:     $(mib "$p100") MiB [$(column_range 2 "$work/z100" 1)]"
echo "bench-startup:   peak at a start at 200 %:     $(mib "$p200") MiB [$(column_range 2 "$work/z200" 1)]"
echo "bench-startup:   resident after a start at 50 %: $(mib "$r50") MiB [$(column_range 3 "$work/z50" 1)]"
echo "bench-startup:   resident at 50 % after 100 zoom changes: $(mib "$changed") MiB" \
  "(peak $(mib "$(column 5 "$work/changes")") MiB)"
zoom_ratio=$(ratio "$p200" "$p100")
goal "peak memory at 200 % / at 100 %" "$zoom_ratio" 1.05 "$zoom_ratio x"
kept=$(awk -v a="$changed" -v b="$r50" 'BEGIN { printf "%.2f", (a - b) / 1024 }')
goal "memory kept at 50 % after 100 zoom changes, beyond a fresh start at 50 %" "$kept" 1.00 \
  "$kept MiB"

cat "$work/goals"
exit "$missed"
