#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds and what it
# declares: both programs, the help, the desktop files, icons, metainfo and
# MIME type under /usr, and the runtime dependencies.
#   test_debian_package.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$BUILD_DIR" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(cat "$out/cpack.log")"
deb=$(ls "$out"/*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no package was built"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/TORVAN-K ./usr/bin/Purvex ./usr/share/torvan-k/TORVAN-K.qch ./usr/share/torvan-k/TORVAN-K.qhc \
         ./usr/share/applications/torvan-k.desktop ./usr/share/applications/purvex.desktop \
         ./usr/share/metainfo/io.github.torvan_k.torvan_k.metainfo.xml ./usr/share/mime/packages/torvan-k.xml \
         ./usr/share/icons/hicolor/scalable/apps/torvan-k.svg ./usr/share/icons/hicolor/48x48/apps/purvex.png; do
  grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
done
if grep -q '^./usr/local\|^./work\|^./tmp' <<<"$contents"; then fail "the package holds files outside /usr"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 libqt6help6 qt6-qpa-plugins fonts-ipafont-gothic libcups2 qt6-translations-l10n; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
done
grep -q fcitx5-frontend-qt6 <<<"$(dpkg-deb -f "$deb" Suggests)" ||
  fail "the package does not suggest the Qt 6 front end of Fcitx"
[ "$(dpkg-deb -f "$deb" Package)" = torvan-k ] || fail "wrong package name"
echo "package: $(basename "$deb") holds $(wc -l <<<"$contents") entries; depends: $depends"
