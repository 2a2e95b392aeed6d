#!/usr/bin/env bash
# Installs what is missing, builds everything and starts TORVAN-K.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/label_printer/ui/main/TORVAN-K
