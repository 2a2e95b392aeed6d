#!/usr/bin/env bash
# Builds in release mode and runs every benchmark: the executables bench_*
# (the label file, the preview and the PDF command, the settings, the sheet
# view of the real window), then the start-up and memory of the whole
# program (scripts/bench-startup.sh). Every benchmark prints its goals as
# lines "goal: ...: MET" or "NOT MET"; this script ends with all of them and
# exits with 1 when a goal is missed or a benchmark fails.
#   scripts/bench.sh [START-UP RUNS]
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >/dev/null || exit 2
# The options are named, as the start-up benchmark builds in the same folder.
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DTORVAN_BUILD_TESTS=ON \
  -DTORVAN_BUILD_BENCHMARKS=ON || exit 2

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
run() { # NAME COMMAND...
  echo "=== $1"
  "${@:2}" 2>&1 | tee -a "$log"
  local status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "bench: $1 ended with $status"
    failed=1
  fi
}
while read -r bench; do
  # The sheet view is measured in a real window, on a virtual X server.
  case $bench in
    */bench_sheet_view) run "$bench" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$bench" ;;
    *) run "$bench" env QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$bench" ;;
  esac
done < <(find build-bench/tests -type f -name 'bench_*' -perm -u+x | sort)
run scripts/bench-startup.sh env TORVAN_BENCH_NO_BUILD=1 scripts/bench-startup.sh "${1:-25}"

echo "=== goals"
grep '^goal: ' "$log"
goals=$(grep -c '^goal: ' "$log")
missed=$(grep -c '^goal: .*: NOT MET$' "$log")
echo "bench: $goals goals, $((goals - missed)) met, $missed not met"
if [ "$missed" -ne 0 ] || [ "$failed" -ne 0 ]; then
  exit 1
fi
