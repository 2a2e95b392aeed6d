#!/usr/bin/env bash
# Fetches and unpacks Debian's source of a package into a folder, through a
# sources list of its own: the machine's apt configuration stays as it is.
#   scripts/windows/debian-source.sh PACKAGE[=VERSION] FOLDER
# Prints the unpacked source tree on its last line.
set -euo pipefail
PACKAGE=$1
FOLDER=$2
mkdir -p "$FOLDER"
APT_DIR=$FOLDER/.apt
mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial" "$APT_DIR/parts.d"
KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$APT_DIR/sources.list" <<LIST
deb-src [signed-by=$KEYRING] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$KEYRING] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$KEYRING] http://deb.debian.org/debian-security bookworm-security main
LIST
APT=(apt-get -q
  -o Dir::Etc::SourceList="$APT_DIR/sources.list"
  -o Dir::Etc::SourceParts="$APT_DIR/parts.d"
  -o Dir::State::Lists="$APT_DIR/lists"
  -o Dir::Cache="$APT_DIR/cache")
"${APT[@]}" update >&2
# The version asked for, else the newest one the archive has.
(cd "$FOLDER" && { "${APT[@]}" source "$PACKAGE" >&2 || "${APT[@]}" source "${PACKAGE%%=*}" >&2; })
find "$FOLDER" -mindepth 1 -maxdepth 1 -type d -name "${PACKAGE%%=*}-*" | head -n1
