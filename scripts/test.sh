#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a plain
# build, once built with AddressSanitizer and UndefinedBehaviorSanitizer; then
# fuzzes the readers for a short while.
# The tests that print start a CUPS server of their own; the tests that need
# a real X server get a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
status=0

run_suite() {
  local dir=$1
  shift
  echo "=== test: building $dir"
  scripts/build.sh "$dir" "$@"
  echo "=== test: running the tests in $dir"
  # One virtual display for the whole suite; most tests use the offscreen
  # platform and ignore it.
  if ! xvfb-run -a -s "-screen 0 1920x1080x24" \
      ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 600; then
    status=1
  fi
}

run_suite build
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run_suite build-sanitize -DTORVAN_SANITIZE=ON -DTORVAN_BUILD_BENCHMARKS=OFF

# A short fuzzing run of the label file reader, the settings reader and the
# text checks (FUZZ_SECONDS per target).
echo "=== test: fuzzing"
if ! scripts/fuzz.sh "${FUZZ_SECONDS:-60}"; then
  status=1
fi

if [ $status -ne 0 ]; then
  echo "test: some tests failed"
fi
exit $status
