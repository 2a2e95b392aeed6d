#!/usr/bin/env bash
# Installs what building and running need (no test tools), builds, and
# starts TORVAN-K. Arguments go to the program (a label file to open).
set -euo pipefail
cd "$(dirname "$0")/.."

# TORVAN-K is a window program: say so now rather than after the build, with
# Qt's "could not connect to display".
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
run: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).
TORVAN-K is a desktop program and needs a graphical session: run this from a
terminal on the desktop, or over "ssh -X". Nothing was installed or built.
To build and test without a display, use scripts/test.sh (it brings its own
virtual display).
TEXT
  exit 1
fi

scripts/install-deps.sh run
# The programs and their help only; scripts/test.sh builds the tests into the
# same folder.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target TORVAN-K Purvex
exec build/label_printer/ui/main/TORVAN-K "$@"
