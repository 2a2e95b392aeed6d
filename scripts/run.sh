#!/usr/bin/env bash
# Installs what is missing, builds everything and starts TORVAN-K.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -x build/label_printer/ui/TORVAN-K ]; then
  exec build/label_printer/ui/TORVAN-K
fi
echo "run: everything was built, but the program TORVAN-K itself is not there yet"
echo "run: (its main window is still being written); run scripts/test.sh to test the rest"
