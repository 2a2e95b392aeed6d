#!/usr/bin/env bash
# scripts/screenshot.sh makes a picture of the main window with the filled
# sheet: the window's size, and the sheet's texts in the dark blue and the
# red of the sample file (label files store 0x00BBGGRR).
#   screenshot_script_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "screenshot_script_test: $*" >&2; exit 1; }
"$1/scripts/screenshot.sh" "$2" "$out/shot.png" >"$out/log" 2>&1 || fail "$(cat "$out/log")"
size=$(/usr/bin/identify -format '%w %h' "$out/shot.png")
read -r width height <<<"$size"
[ "$width" -ge 600 ] && [ "$height" -ge 400 ] || fail "the picture is only $size"
colours=$(/usr/bin/convert "$out/shot.png" -format %c histogram:info:-)
grep -qi '#000080' <<<"$colours" || fail "no title text in dark blue on the picture"
grep -qi '#C00000' <<<"$colours" || fail "no red text on the picture"
echo "screenshot_script_test: $size with the sheet's texts"
