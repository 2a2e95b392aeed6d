#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# the programs, the help and data files, the icons, valid desktop entries, a
# valid AppStream file, a MIME type that knows label files by their first
# line, registered by the install itself. Then starts the installed TORVAN-K and checks that it finds its help
# in the prefix, not in the build tree.
#   test_install.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
PREFIX=$(cd "$PREFIX" && pwd -P)
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null

for f in bin/TORVAN-K bin/Purvex \
         share/applications/torvan-k.desktop share/applications/purvex.desktop \
         share/metainfo/io.github.torvan_k.torvan_k.metainfo.xml \
         share/mime/packages/torvan-k.xml \
         share/icons/hicolor/scalable/apps/torvan-k.svg share/icons/hicolor/48x48/apps/torvan-k.png \
         share/icons/hicolor/scalable/apps/purvex.svg share/icons/hicolor/256x256/apps/purvex.png; do
  [ -e "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -f "$PREFIX/share/torvan-k/TORVAN-K.rcc" ] || fail "no help file TORVAN-K.rcc in share/torvan-k"
# The help is the program's own: no help module, no Qt Help collection.
[ -z "$(find "$PREFIX" -name 'libtorvan-k-help.so' -o -name '*.qhc' -o -name '*.qch')" ] ||
  fail "a help module or Qt Help file is installed: $(find "$PREFIX" -name '*help*')"
# The print module lies in the program's private library folder.
print_module=$(find "$PREFIX/lib" -path '*/torvan-k/libtorvan-k-print.so' 2>/dev/null | head -n1)
[ -n "$print_module" ] || fail "the print module is not installed into lib/.../torvan-k"
# The installed programs search no library relative to the current folder,
# and neither they nor the module need Qt Help or Qt Sql.
"$(dirname "$0")/check_runpath.sh" "$PREFIX"/bin/* "$print_module" ||
  fail "an installed program has an unsafe run path"
for binary in "$PREFIX"/bin/* "$print_module"; do
  ! ldd "$binary" | grep -E 'libQt6(Help|Sql)' ||
    fail "$binary needs Qt Help or Qt Sql"
done
# Nothing installed may point back into the build tree.
if grep -rl --binary-files=text "$(cd "$BUILD_DIR" && pwd)" "$PREFIX/share" >/dev/null 2>&1; then
  fail "an installed data file names the build folder"
fi

# A man page for each program that renders without a warning and names
# every option that the program's --help names.
for program in TORVAN-K Purvex; do
  page="$PREFIX/share/man/man1/$program.1"
  [ -f "$page" ] || fail "no man page for $program"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the man page of $program: $warnings"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
  options=$(env -u DISPLAY "$PREFIX/bin/$program" --help | grep -oE -- '--[a-z-]+' | sort -u)
  [ -n "$options" ] || fail "$program --help names no option"
  for option in $options; do
    grep -qF -- "$option" <<<"$rendered" || fail "the man page of $program does not name $option"
  done
done

desktop-file-validate "$PREFIX/share/applications/torvan-k.desktop" "$PREFIX/share/applications/purvex.desktop"
appstreamcli validate --no-net "$PREFIX/share/metainfo/io.github.torvan_k.torvan_k.metainfo.xml" >/dev/null \
  || fail "the AppStream file does not validate"

# The install itself rebuilt the prefix's MIME database and the cache of
# its desktop entries, so that a desktop finds the type and its program.
grep -q "application/x-torvan-k-label" "$PREFIX/share/mime/types" 2>/dev/null ||
  fail "the install did not register the MIME type"
grep -q '^application/x-torvan-k-label=torvan-k.desktop;' "$PREFIX/share/applications/mimeinfo.cache" 2>/dev/null ||
  fail "the install did not register TORVAN-K for label files"
# Into a staging folder (DESTDIR, as a package is built) it leaves both to
# the package manager.
stage=$(mktemp -d)
DESTDIR=$stage cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
[ -f "$stage/usr/share/mime/packages/torvan-k.xml" ] || fail "the staged install lacks the MIME file"
[ ! -e "$stage/usr/share/mime/mime.cache" ] || fail "a staged install built a MIME database"
[ ! -e "$stage/usr/share/applications/mimeinfo.cache" ] || fail "a staged install built a desktop cache"
rm -rf "$stage"

# The MIME database knows a label file by its first line where its name
# says nothing (no extension, or one no other type claims, such as .dat),
# and leaves the other programs' .dat files their own types. A name that
# another type claims by its extension wins over the first line
# (shared-mime-info weighs names before content), as the README says.
samples=$(mktemp -d)
trap 'rm -rf "$PREFIX" "$samples"' EXIT
printf 'torvan-k Ver3.01\r\nABC,DEF,,,,,,,,\r\n' >"$samples/sheet.dat"
printf 'torvan-k Ver2.01\r\n' >"$samples/old sheet.DAT"
cp "$samples/sheet.dat" "$samples/sheet-without-extension"
for extension in txt csv log bak; do cp "$samples/sheet.dat" "$samples/sheet.$extension"; done
# Binary data of no known format (fixed bytes: random ones match some other
# type's magic now and then, '%' at the start being MATLAB's).
{ printf '\x9c\x00\x01\x02binary\x00'; head -c 4096 /dev/zero | tr '\0' '\234'; } >"$samples/random.dat"
printf 'level=3\nscore=1200\n' >"$samples/game.dat"
printf 'torvan-k label notes\n' >"$samples/notes.dat"
content_type() {
  XDG_DATA_DIRS="$PREFIX/share:/usr/share" gio info -a standard::content-type "$1" |
    sed -n 's/^ *standard::content-type: //p'
}
while read -r file expected; do
  got=$(content_type "$samples/$file")
  [ "$got" = "$expected" ] || fail "$file is $got, not $expected"
done <<'TABLE'
sheet.dat application/x-torvan-k-label
sheet-without-extension application/x-torvan-k-label
random.dat application/octet-stream
game.dat text/plain
notes.dat text/plain
sheet.txt text/plain
sheet.csv text/csv
sheet.log text/x-log
sheet.bak application/x-trash
TABLE
[ "$(content_type "$samples/old sheet.DAT")" = application/x-torvan-k-label ] ||
  fail "a version 2.01 file with a blank in its name is not a label file"

# The installed program starts, its help viewer opens the help from the
# prefix (the program looks beside itself, then in ../share/torvan-k), and
# its printer setup finds the print module.
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$PREFIX" "$work" "$samples"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/home" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 QT_LOGGING_RULES="torvan.help=true"
export CUPS_SERVER=/nonexistent-torvan-cups/cups.sock
# shellcheck source=../../scripts/private-x-server.sh
source "$(dirname "$0")/../../scripts/private-x-server.sh"
start_private_x_server "$work" || fail "Xvfb did not start"

"$PREFIX/bin/TORVAN-K" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^無題 - Torvane for Win$' | head -n1) ||
  fail "the installed program showed no main window: $(cat "$work/program.log")"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key F1
timeout 20 xdotool search --sync --onlyvisible --name 'ヘルプ' >/dev/null ||
  fail "F1 opened no help viewer: $(cat "$work/program.log")"
grep -q "help file $PREFIX/share/torvan-k/TORVAN-K.rcc$" "$work/program.log" ||
  fail "the help did not come from the prefix: $(cat "$work/program.log")"
# The printer setup loads the installed print module and shows Qt's print
# dialog (no print server: the dialog at once).
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key alt+p s
setup=$(timeout 20 xdotool search --sync --onlyvisible --name '^プリンタの設定$' | head -n1) ||
  fail "the printer setup showed no print dialog: $(cat "$work/program.log")"
xdotool windowfocus --sync "$setup"
xdotool key Escape
kill "$program_pid"
for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
kill -9 "$program_pid" 2>/dev/null && fail "the installed program did not end when asked"
wait "$program_pid" 2>/dev/null || true
program_pid=""

echo "install: all checks passed"
