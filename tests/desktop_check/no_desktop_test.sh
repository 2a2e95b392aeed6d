#!/usr/bin/env bash
# Both programs where no graphical desktop can be reached: no DISPLAY, an X
# display that is not there, Wayland asked for with no compositor. Each ends
# with code 1 and one Japanese and one English line that say a desktop is
# needed, not with Qt's abort and its advice to reinstall. --help, --help-all
# (with Qt's own options) and --version still answer.
#   no_desktop_test.sh PATH_TO_TORVAN-K PATH_TO_PURVEX
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "no_desktop_test: $*" >&2; exit 1; }
mkdir -p "$work/run" "$work/config"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE QT_QPA_PLATFORM

for program in "$1" "$2"; do
  name=$(basename "$program")
  # A display number that no X server of this machine has.
  cases=("env -u DISPLAY" "env DISPLAY=:64999.0" "env -u DISPLAY QT_QPA_PLATFORM=wayland")
  for how in "${cases[@]}"; do
    status=0
    $how timeout 20 "$program" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$name ($how) ended with $status: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 2 ] || fail "$name ($how) did not say it in two lines: $(cat "$work/err")"
    grep -qx "$name を起動するにはグラフィカルなデスクトップが必要です。" "$work/err" ||
      fail "$name ($how): no Japanese line: $(cat "$work/err")"
    grep -q "^$name needs a graphical desktop to run: .*\.$" "$work/err" ||
      fail "$name ($how): no English line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$name ($how) printed on stdout: $(cat "$work/out")"
  done
  grep -q 'Wayland compositor' "$work/err" || fail "$name: the Wayland case does not name it: $(cat "$work/err")"

  env -u DISPLAY timeout 20 "$program" --version | grep -qx "$name [0-9.]*" || fail "$name --version"
  env -u DISPLAY timeout 20 "$program" --help | grep -q -- '--help-all' || fail "$name --help"
  out=$(env -u DISPLAY timeout 20 "$program" --help-all 2>&1) || fail "$name --help-all failed: $out"
  grep -q -- '--platform <platformName' <<<"$out" || fail "$name --help-all lists no Qt option: $out"
  grep -q -- '--version' <<<"$out" || fail "$name --help-all lists not its own options: $out"
done
[ ! -e "$work/config/VB and VBA Program Settings" ] || fail "a program without a desktop wrote settings"
echo "no_desktop_test: both programs said a desktop is needed, and answered --help, --help-all, --version"
