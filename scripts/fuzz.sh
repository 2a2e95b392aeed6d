#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a while.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# An input that makes a target crash, hang, leak or trip a sanitizer is
# copied to fuzz/regressions/<target>/, where the ordinary tests replay it,
# and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-${FUZZ_SECONDS:-60}}
BUILD_DIR=build-fuzz
JOBS=$(nproc 2>/dev/null || echo 2)

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTORVAN_FUZZ=ON -DTORVAN_SANITIZE=ON -DTORVAN_BUILD_TESTS=OFF -DTORVAN_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzz_label_file fuzz_settings fuzz_text_checks

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

status=0
for target in label_file settings text_checks; do
  corpus="$BUILD_DIR/corpus/$target"
  artifacts="$BUILD_DIR/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  case $target in
    # The test files of all four versions, and a few damaged ones.
    label_file) seeds="tests/data/files fuzz/seeds/label_file" ;;
    *) seeds=fuzz/seeds/$target ;;
  esac
  echo "=== fuzz: $target for ${SECONDS_PER_TARGET}s"
  if ! "$BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" $seeds fuzz/regressions/$target; then
    status=1
    for found in "$artifacts"*; do
      [ -e "$found" ] || continue
      cp "$found" "fuzz/regressions/$target/"
      echo "fuzz: kept $(basename "$found") in fuzz/regressions/$target/"
    done
  fi
done
if [ $status -ne 0 ]; then
  echo "fuzz: findings (see above)"
fi
exit $status
