#!/usr/bin/env bash
# Builds libcsv (the CSV reader of the lists of texts) for 64-bit Windows
# from Debian's source of the version the Linux build uses, as a static
# library in a cache folder keyed by its and the compiler's versions.
# Prints the folder (include/, lib/) on its last line.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
CACHE_ROOT=${TORVAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvan-k}
CC=x86_64-w64-mingw32-gcc-posix
version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }
CSV_VERSION=$(version_of libcsv-dev)
KEY=$(printf '%s\n%s\n' "$CSV_VERSION" "$(version_of gcc-mingw-w64-x86-64-posix)" | sha256sum | cut -c1-12)
PREFIX=$CACHE_ROOT/libcsv-mingw-$KEY
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi
rm -rf "$PREFIX"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SRC=$("$HERE/debian-source.sh" "libcsv=$CSV_VERSION" "$WORK" | tail -n1)
mkdir -p "$PREFIX/include" "$PREFIX/lib"
"$CC" -O2 -c "$SRC/libcsv.c" -I"$SRC" -o "$WORK/libcsv.o"
x86_64-w64-mingw32-ar rcs "$PREFIX/lib/libcsv.a" "$WORK/libcsv.o"
cp "$SRC/csv.h" "$PREFIX/include/"
touch "$PREFIX/.complete"
echo "$PREFIX"
