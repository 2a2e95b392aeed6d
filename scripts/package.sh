#!/usr/bin/env bash
# Builds the Debian package with debhelper (debian/) from a clean copy of the
# sources, so that the working tree gets no build files:
#   scripts/package.sh [OUT_DIR]      (default dist/)
# writes OUT_DIR/torvan-k_VERSION_ARCH.deb and its debug symbols
# (torvan-k-dbgsym_VERSION_ARCH.deb), then installs nothing. Install with
#   sudo apt-get install ./dist/torvan-k_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# TORVAN_NO_INSTALL_DEPS=1: the packages are known to be there (the tests).
[ -n "${TORVAN_NO_INSTALL_DEPS:-}" ] || scripts/install-deps.sh package
out=$(mkdir -p "${1:-dist}" && cd "${1:-dist}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files of the project (tracked and new ones, not what git ignores), or,
# outside a git checkout, everything but build folders.
mkdir "$work/torvan-k"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -C "$work/torvan-k" -xf -
else
  tar --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . | tar -C "$work/torvan-k" -xf -
fi

JOBS=$(nproc 2>/dev/null || echo 2)
echo "package: building in $work"
(cd "$work/torvan-k" &&
  DEB_BUILD_OPTIONS="parallel=$JOBS ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) || {
  cp "$work/build.log" "$out/build.log"
  grep -E "error|Error|warning:" "$work/build.log" | tail -n 20
  echo "package: the build failed (the whole log is in $out/build.log)"
  exit 1
}
rm -f "$out"/torvan-k_*.deb "$out"/torvan-k-dbgsym_*.*deb "$out"/torvan-k_*.changes "$out"/torvan-k_*.buildinfo
for f in "$work"/*.deb "$work"/*.ddeb "$work"/*.changes "$work"/*.buildinfo; do
  [ -e "$f" ] && cp "$f" "$out/"
done
ls "$out"/torvan-k_*.deb
