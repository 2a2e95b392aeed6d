#!/usr/bin/env bash
# Builds in release mode and runs every benchmark (executables bench_*).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The options are named, as the start-up benchmark builds in the same folder
# without the tests (where most benchmarks live).
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DTORVAN_BUILD_TESTS=ON \
  -DTORVAN_BUILD_BENCHMARKS=ON
find build-bench -type f -name 'bench_*' -perm -u+x | sort | while read -r bench; do
  echo "=== $bench"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bench"
done
