#!/usr/bin/env bash
# Makes the setup program and the portable zip of the Windows programs:
#   dist/torvan-k-VERSION-setup.exe   (NSIS, 64-bit, per-user)
#   dist/torvan-k-VERSION-windows.zip (the same files, to run from a folder)
# with only the DLLs the programs and their modules import, the windows
# platform plugin and the vista style, all stripped.
#   scripts/windows/package.sh BUILD_DIR QT_PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=$1
QT_PREFIX=$2
TRIPLE=x86_64-w64-mingw32
VERSION=$(sed -n 's/^project(TORVAN-K VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
NAME=torvan-k-$VERSION
STAGE=$BUILD_DIR/stage/$NAME
rm -rf "$STAGE"
mkdir -p "$STAGE/platforms" "$STAGE/styles" "$STAGE/translations" dist

GCC_DLLS=$(dirname "$($TRIPLE-g++-posix -print-file-name=libstdc++-6.dll)")
SEARCH=("$QT_PREFIX/bin" "$GCC_DLLS" /usr/$TRIPLE/lib)

cp "$BUILD_DIR/TORVAN-K.exe" "$BUILD_DIR/Purvex.exe" "$STAGE/"
for module in "$BUILD_DIR"/libtorvan-k-*.dll; do cp "$module" "$STAGE/"; done
cp "$QT_PREFIX/plugins/platforms/qwindows.dll" "$STAGE/platforms/"
cp "$QT_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$STAGE/styles/"
cp packaging/windows/qt.conf "$STAGE/"
for qm in qtbase_ja; do
  if [ -f "/usr/share/qt6/translations/$qm.qm" ]; then
    cp "/usr/share/qt6/translations/$qm.qm" "$STAGE/translations/"
  fi
done
# The help file beside the program, where it looks first.
cp "$BUILD_DIR/label_printer/ui/main/TORVAN-K.rcc" "$STAGE/"

# The DLLs that what is staged imports, and theirs, found in Qt's and
# GCC's folders (Windows' own DLLs are not among them and stay out).
imports() { $TRIPLE-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$STAGE"/*.exe "$STAGE"/*.dll "$STAGE"/platforms/*.dll "$STAGE"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -f "$STAGE/$dll" ] && continue
    for dir in "${SEARCH[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$STAGE/"
        pending+=("$STAGE/$dll")
        break
      fi
    done
  done
done
find "$STAGE" \( -name '*.exe' -o -name '*.dll' \) -exec $TRIPLE-strip --strip-unneeded {} +

rm -f "dist/$NAME-setup.exe" "dist/$NAME-windows.zip"
makensis -V2 -DVERSION="$VERSION" -DSTAGE="$(realpath "$STAGE")" \
  -DOUTFILE="$(realpath dist)/$NAME-setup.exe" packaging/windows/torvan-k.nsi
(cd "$BUILD_DIR/stage" && zip -qr9 "$OLDPWD/dist/$NAME-windows.zip" "$NAME")
echo "package: $(du -sh "$STAGE" | cut -f1) of files; dist/$NAME-setup.exe $(du -h "dist/$NAME-setup.exe" | cut -f1), dist/$NAME-windows.zip $(du -h "dist/$NAME-windows.zip" | cut -f1)"
