#!/usr/bin/env bash
# Builds the Debian package with debhelper (scripts/package.sh) and checks it
# as Debian's tools do: lintian --pedantic without a tag; both programs
# stripped, hardened (PIE, full RELRO, BIND_NOW, the stack protector) and
# without a run path, their debug symbols in the -dbgsym package; the help
# file, man pages, desktop files, icons, metainfo and MIME type under /usr;
# the dependencies that the fonts and printing need, and none on Qt Help or
# Qt Sql.
#   test_debian_package.sh SOURCE_DIR
set -euo pipefail
SOURCE_DIR=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A compiler cache where there is one keeps the rebuild short.
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
TORVAN_NO_INSTALL_DEPS=1 "$SOURCE_DIR/scripts/package.sh" "$out" >"$out/package.log" 2>&1 ||
  fail "the package did not build: $(tail -n 30 "$out/package.log")"
deb=$(ls "$out"/torvan-k_*.deb 2>/dev/null | head -n1)
dbgsym=$(ls "$out"/torvan-k-dbgsym_*.*deb 2>/dev/null | head -n1)
changes=$(ls "$out"/torvan-k_*.changes 2>/dev/null | head -n1)
[ -n "$deb" ] && [ -n "$dbgsym" ] && [ -n "$changes" ] || fail "missing results: $(ls "$out")"

# lintian on the .changes checks both packages; overrides carry their reason.
if ! lintian --pedantic --info --fail-on error,warning,info,pedantic "$changes" >"$out/lintian.log" 2>&1; then
  fail "lintian: $(grep -v 'root privileges' "$out/lintian.log")"
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/TORVAN-K ./usr/bin/Purvex ./usr/share/torvan-k/TORVAN-K.rcc \
         ./usr/share/man/man1/TORVAN-K.1.gz ./usr/share/man/man1/Purvex.1.gz \
         ./usr/share/doc/torvan-k/copyright ./usr/share/doc/torvan-k/changelog.gz \
         ./usr/share/applications/torvan-k.desktop ./usr/share/applications/purvex.desktop \
         ./usr/share/metainfo/io.github.torvan_k.torvan_k.metainfo.xml ./usr/share/mime/packages/torvan-k.xml \
         ./usr/share/icons/hicolor/scalable/apps/torvan-k.svg ./usr/share/icons/hicolor/48x48/apps/purvex.png; do
  grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
done
if grep -v '^\./$' <<<"$contents" | grep -qv '^\./usr/'; then fail "the package holds files outside /usr"; fi

root="$out/root"
mkdir "$root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$dbgsym" "$root"
# The help is the program's own: no help module and no Qt Help file.
if grep -E 'libtorvan-k-help|\.qhc$|\.qch$' <<<"$contents"; then
  fail "the package holds a help module or a Qt Help file"
fi
# The print module, loaded on the first print, in the private library folder.
print_module=$(cd "$root" && find usr/lib -path '*/torvan-k/libtorvan-k-print.so' | head -n1)
[ -n "$print_module" ] || fail "the print module is not in the package"
for program in usr/bin/TORVAN-K usr/bin/Purvex "$print_module"; do
  binary="$root/$program"
  file -b "$binary" | grep -q ', stripped' || fail "$program is not stripped: $(file -b "$binary")"
  id=$(readelf -n "$binary" | sed -n 's/.*Build ID: *//p')
  [ -n "$id" ] || fail "$program has no build id"
  [ -f "$root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
    fail "the -dbgsym package has no symbols for $program (build id $id)"
  # Whole outputs first: grep -q would end a pipe early, and pipefail with it.
  header=$(readelf -h "$binary")
  segments=$(readelf -lW "$binary")
  dynamic=$(readelf -dW "$binary")
  symbols=$(readelf -W --dyn-syms "$binary")
  grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position independent"
  grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO segment"
  grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$dynamic" || fail "$program is not bound now"
  if grep -q 'RPATH\|RUNPATH' <<<"$dynamic"; then fail "$program has a run path"; fi
  grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
         fonts-ipafont-gothic fonts-ipafont-mincho libcups2 qt6-translations-l10n; do
  grep -qw -- "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
done
# The help needs neither Qt Help nor Qt Sql, nor Qt's SQLite driver.
for d in libqt6help6 libqt6sql6 libqt6sql6-sqlite; do
  if grep -qw -- "$d" <<<"$depends"; then fail "the package depends on $d: $depends"; fi
done
grep -q fcitx5-frontend-qt6 <<<"$(dpkg-deb -f "$deb" Suggests)" ||
  fail "the package does not suggest the Qt 6 front end of Fcitx"
[ "$(dpkg-deb -f "$deb" Package)" = torvan-k ] || fail "wrong package name"
echo "package: $(basename "$deb") holds $(wc -l <<<"$contents") entries; lintian --pedantic clean; depends: $depends"
