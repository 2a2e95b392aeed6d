#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a plain
# build, once built with AddressSanitizer and UndefinedBehaviorSanitizer; then
# fuzzes the readers for a short while. Ends with one line that counts what
# ran over all of it: "N passed, N failed" (the tests of both builds and the
# fuzz targets; a build that fails counts as one failure). The exit code is
# not zero when anything failed.
# The tests that print start a CUPS server of their own; the tests that need
# a real X server get a virtual one.
# Then the Windows leg: the programs cross-built for Windows (the first run
# builds Qt for mingw into a cache folder), their tests under Wine, the setup
# program installed and uninstalled under Wine. The Windows build and the
# setup program count; the tests under Wine are shown but not counted while
# TORVAN_WINDOWS_TESTS_COUNT is 0 (some of them do not pass under Wine yet).
# TORVAN_WINDOWS=0 leaves the leg out. Each leg's time is shown at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

JOBS=$(nproc 2>/dev/null || echo 2)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
passed=0
failed=0
summary=()

# Adds a suite's counts to the totals.
count() {
  local name=$1 ok=$2 bad=$3
  passed=$((passed + ok))
  failed=$((failed + bad))
  summary+=("$name: $ok passed, $bad failed")
  if [ "$bad" -ne 0 ]; then status=1; fi
}

run_suite() {
  local dir=$1
  shift
  echo "=== test: building $dir"
  if ! scripts/build.sh "$dir" "$@"; then
    count "$dir (build)" 0 1
    return
  fi
  echo "=== test: running the tests in $dir"
  # One virtual display for the whole suite; most tests use the offscreen
  # platform and ignore it.
  local log="$logs/$(basename "$dir").log"
  local result=0
  xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 600 2>&1 | tee "$log" || result=1
  local line
  line=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1 || true)
  if [ -z "$line" ]; then
    count "$dir" 0 1 # ctest did not get to its count
    return
  fi
  local bad total
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  if [ "$result" -ne 0 ] && [ "$bad" -eq 0 ]; then bad=1; fi
  count "$dir" $((total - bad)) "$bad"
}

leg_times=()
leg_started=$(date +%s)
# Ends a leg: its time in the summary.
leg_done() {
  local now
  now=$(date +%s)
  leg_times+=("$1: $(((now - leg_started) / 60)) min $(((now - leg_started) % 60)) s")
  leg_started=$now
}

run_suite build
leg_done "Linux build and suite"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run_suite build-sanitize -DTORVAN_SANITIZE=ON -DTORVAN_BUILD_BENCHMARKS=OFF
unset ASAN_OPTIONS UBSAN_OPTIONS
leg_done "sanitizer build and suite"

# A short fuzzing run of the label file reader, the settings reader and the
# text checks (FUZZ_SECONDS per target). libFuzzer prints "Done N runs" for
# each target that ran its time without a finding.
echo "=== test: fuzzing"
fuzz_result=0
scripts/fuzz.sh "${FUZZ_SECONDS:-60}" 2>&1 | tee "$logs/fuzz.log" || fuzz_result=1
targets=$(grep -c '^=== fuzz: ' "$logs/fuzz.log" || true)
clean=$(grep -cE '^Done [0-9]+ runs in' "$logs/fuzz.log" || true)
bad=$((targets - clean))
if [ "$fuzz_result" -ne 0 ] && [ "$bad" -le 0 ]; then bad=1; fi
count "fuzz targets" $((targets - bad < 0 ? 0 : targets - bad)) "$bad"
leg_done "fuzzing"

# The counts of a ctest log: "passed failed", or nothing.
ctest_counts() {
  local line
  line=$(grep -aE '[0-9]+ tests? failed out of [0-9]+' "$1" | tail -n1 || true)
  [ -n "$line" ] || return 0
  sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2 \1/' <<<"$line" |
    awk '{print $1 - $2, $2}'
}

if [ "${TORVAN_WINDOWS:-1}" != 0 ]; then
  echo "=== test: building the Windows programs"
  if TORVAN_WINDOWS_PACKAGE=0 scripts/build-windows.sh build-windows; then
    count "Windows build" 1 0
    leg_done "Windows build (with Qt for mingw when not cached)"
    echo "=== test: the Windows tests under Wine"
    scripts/windows/test.sh build-windows 2>&1 | tee "$logs/wine.log" || true
    read -r ok bad <<<"$(ctest_counts "$logs/wine.log")"
    ok=${ok:-0}
    bad=${bad:-1}
    if [ "${TORVAN_WINDOWS_TESTS_COUNT:-0}" != 0 ]; then
      count "Windows tests under Wine" "$ok" "$bad"
    else
      summary+=("Windows tests under Wine (not counted): $ok passed, $bad failed")
    fi
    leg_done "Windows tests under Wine"
    echo "=== test: the setup program"
    setup_ok=0
    if scripts/windows/package.sh build-windows "$(scripts/build-qt-mingw.sh --prefix)" &&
      scripts/windows/test-setup.sh 2>&1 | tee "$logs/setup.log" &&
      grep -q '^setup test: passed' "$logs/setup.log"; then
      setup_ok=1
    fi
    count "setup program" "$setup_ok" $((1 - setup_ok))
    leg_done "setup program"
  else
    count "Windows build" 0 1
    leg_done "Windows build"
  fi
fi

echo "=== test: summary"
printf '%s\n' "${summary[@]}"
printf 'time of %s\n' "${leg_times[@]}"
echo "$passed passed, $failed failed"
exit $status
