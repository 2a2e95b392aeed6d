#!/usr/bin/env bash
# Opening the help of TORVAN-K under a virtual X server: from F1 on the
# main window until the help window is on the screen, and what it costs in
# memory (the whole process's resident set, VmRSS, and its peak, VmHWM,
# before F1 and a moment after the help appeared). Every run is a new
# process, closed through the program's exit path; the medians are printed.
# Several programs (an older build beside a new one) are measured in turn,
# run by run, so that a busy machine weighs on all of them alike.
#   scripts/bench-help.sh [RUNS] [PROGRAM...]
# Without programs, TORVAN-K of a release build in build-bench
# (TORVAN_BENCH_BUILD) is built and measured.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=15
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  runs=$1
  shift
fi
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  build=${TORVAN_BENCH_BUILD:-build-bench}
  scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DTORVAN_BUILD_TESTS=OFF >/dev/null
  programs=("$build/label_printer/ui/main/TORVAN-K")
fi

# shellcheck source=scripts/private-x-server.sh
source scripts/private-x-server.sh
private_session
export CUPS_SERVER=/nonexistent-torvan-cups/cups.sock
start_private_x_server "$work" || { echo "bench-help: no X server" >&2; exit 1; }

status_kib() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$2/status"; }

# Waits (for at most 20 s) for a visible window of that name.
wait_window() {
  wait_visible_window "$1" "$2" 4000 && return 0
  echo "bench-help: no window \"$1\"" >&2
  kill "$2" 2>/dev/null || true
  exit 1
}

# One run: "ms rss_before hwm_before rss_after hwm_after" in ms and KiB.
measure() {
  local program=$1 pid window start end
  "$program" >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window '^無題 - Torvane for Win$' "$pid")
  sleep 0.5
  xdotool windowfocus --sync "$window"
  sleep 0.2
  local rss_before hwm_before
  rss_before=$(status_kib VmRSS "$pid")
  hwm_before=$(status_kib VmHWM "$pid")
  start=$(now_ms)
  xdotool key F1
  wait_window 'Torvane for Win ヘルプ' "$pid" >/dev/null
  end=$(now_ms)
  sleep 0.5
  local rss_after hwm_after
  rss_after=$(status_kib VmRSS "$pid")
  hwm_after=$(status_kib VmHWM "$pid")
  kill "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$start" -v b="$end" -v r1="$rss_before" -v h1="$hwm_before" -v r2="$rss_after" \
    -v h2="$hwm_after" 'BEGIN { printf "%.1f %d %d %d %d\n", b - a, r1, h1, r2, h2 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$1" '{ print $c }' "$2" | median; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# A first run of each, so that the first run's settings and the disk cache
# do not count.
for i in "${!programs[@]}"; do
  measure "${programs[$i]}" >/dev/null
  : >"$work/runs-$i"
done
for _ in $(seq "$runs"); do
  for i in "${!programs[@]}"; do
    measure "${programs[$i]}" >>"$work/runs-$i"
  done
done
echo "bench-help: $runs runs each; medians of the time from F1 to the shown help window, and of"
echo "bench-help: the resident set (VmRSS) and its peak (VmHWM) before F1 and after the help opened"
for i in "${!programs[@]}"; do
  f=$work/runs-$i
  printf 'bench-help: %s\n' "${programs[$i]}"
  printf 'bench-help:   open %7s ms   RSS %6s -> %6s MiB (+%s)   peak %6s -> %6s MiB (+%s)\n' \
    "$(column_median 1 "$f")" \
    "$(mib "$(column_median 2 "$f")")" "$(mib "$(column_median 4 "$f")")" \
    "$(mib "$(awk '{ print $4 - $2 }' "$f" | median)")" \
    "$(mib "$(column_median 3 "$f")")" "$(mib "$(column_median 5 "$f")")" \
    "$(mib "$(awk '{ print $5 - $3 }' "$f" | median)")"
done
