#!/usr/bin/env bash
# The setup program under Wine, in a Wine prefix of its own: installs
# silently, starts the installed TORVAN-K once on a virtual display with a
# label file named on its command line, reads back the settings it wrote in
# the registry, then uninstalls silently and checks that the files, the
# Start-menu entries and the uninstaller's key are gone and the settings
# stayed. Prints "setup test: passed" or the first step that failed.
#   scripts/windows/test-setup.sh [SETUP.exe]
set -euo pipefail
cd "$(dirname "$0")/../.."
SETUP=$(realpath "${1:-$(ls dist/torvan-k-*-setup.exe | head -n1)}")
export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/torvan-setup-XXXXXX)
. scripts/windows/wine-env.sh
display_pid=""
cleanup() {
  scripts/windows/wine-prefix.sh stop
  if [ -n "$display_pid" ]; then kill "$display_pid" 2>/dev/null || true; fi
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "setup test: FAILED: $*"
  exit 1
}
scripts/windows/wine-prefix.sh start

# Waits up to a minute for a condition (Wine's server stays up between the
# steps, so "wineserver -w" would wait for ever).
wait_for() {
  for _ in $(seq 1 120); do
    if eval "$1"; then return 0; fi
    sleep 0.5
  done
  return 1
}
"$WINE" "$SETUP" /S </dev/null >/dev/null 2>&1 || fail "the setup program ended with $?"
user_dir=$(ls -d "$WINEPREFIX"/drive_c/users/*/ | grep -v /Public/ | head -n1)
install_dir=${user_dir}AppData/Local/Programs/TORVAN-K
for file in TORVAN-K.exe Purvex.exe libtorvan-k-print.dll TORVAN-K.rcc Qt6Core.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll uninstall.exe; do
  [ -f "$install_dir/$file" ] || fail "$file was not installed"
done
start_menu="${user_dir}AppData/Roaming/Microsoft/Windows/Start Menu/Programs/TORVAN-K"
[ -f "$start_menu/TORVAN-K.lnk" ] && [ -f "$start_menu/Purvex.lnk" ] || fail "no Start-menu entries"
reg_value() { "$WINE" reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TORVAN-K'
[ -n "$(reg_value "$uninstall_key" UninstallString)" ] || fail "no uninstaller in Apps & features"
# .dat stays whose it was: no default program of its own, only the offer.
dat_default=$("$WINE" reg query 'HKCU\Software\Classes\.dat' /ve </dev/null 2>/dev/null |
  tr -d '\r' | grep REG_SZ | grep -v 'value not set' || true)
[ -z "$dat_default" ] || fail "the setup program claimed .dat: $dat_default"
"$WINE" reg query 'HKCU\Software\Classes\.dat\OpenWithProgids' </dev/null 2>/dev/null |
  grep -q TORVAN-K.LabelFile || fail "TORVAN-K is not offered to open .dat files"

# The installed program starts, opens a label file and writes its first
# run's settings where the maker's programs keep them.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
label_file=$(mktemp --suffix=.dat)
cp tests/data/files/example_301.dat "$label_file"
DISPLAY=$display "$WINE" "$install_dir/TORVAN-K.exe" "Z:${label_file//\//\\}" </dev/null >/dev/null 2>&1 &
program=$!
settings='HKCU\Software\VB and VBA Program Settings\Torvane for Win\Settings'
wait_for '[ -n "$(reg_value "$settings" AboutAppVersion)" ]' || true
version=$(reg_value "$settings" AboutAppVersion)
[ "$version" = "Ver 3.02" ] || fail "the installed TORVAN-K wrote no settings (AboutAppVersion '$version')"
[ "$(reg_value "$settings" MainViewZoomType)" = 1 ] || fail "MainViewZoomType is not 1"
kill "$program" 2>/dev/null || true
"$WINESERVER" -k || true
wait "$program" 2>/dev/null || true
rm -f "$label_file"
scripts/windows/wine-prefix.sh start

# The uninstaller starts a copy of itself from %TEMP% and returns at once.
"$WINE" "$install_dir/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller ended with $?"
wait_for '[ ! -e "$install_dir/uninstall.exe" ]' || fail "the uninstaller left the programs"
[ ! -e "$install_dir/TORVAN-K.exe" ] || fail "the uninstaller left the programs"
[ ! -e "$start_menu/TORVAN-K.lnk" ] || fail "the uninstaller left the Start-menu entries"
[ -z "$(reg_value "$uninstall_key" UninstallString)" ] || fail "the uninstaller left its key"
[ "$(reg_value "$settings" AboutAppVersion)" = "Ver 3.02" ] || fail "the uninstaller took the settings"
echo "setup test: passed"
