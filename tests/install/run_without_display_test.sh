#!/usr/bin/env bash
# The run command without a display: it says so and stops before it installs
# or builds anything (no install-deps line, no build folder).
#   run_without_display_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "run_without_display_test: $*" >&2; exit 1; }
mkdir "$work/project"
cp -r "$source_dir/scripts" "$work/project/"
if (cd "$work/project" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM scripts/run.sh) \
    >"$work/out" 2>&1; then
  fail "the run command went on without a display"
fi
grep -q 'there is no display' "$work/out" || fail "it did not say why: $(cat "$work/out")"
if grep -q 'install-deps' "$work/out"; then fail "it installed before it looked: $(cat "$work/out")"; fi
[ ! -e "$work/project/build" ] || fail "it built without a display"
echo "run_without_display_test: stopped with: $(head -n1 "$work/out")"
