#!/usr/bin/env bash
# Runs a test program where file permissions mean something and a small file
# system is really full.
#
#   run_confined.sh PROGRAM [ARGS...]
#
# As root (as in CI) the program runs in a mount namespace of its own with a
# 64 KiB tmpfs at $TORVAN_FULL_FS, as the user nobody, so that a folder
# without write permission or a read-only file stops it as it stops a user.
# Nothing is mounted outside the namespace. As any other user the program
# runs as that user, without the tmpfs (the tests then inject a write
# failure instead).
set -euo pipefail
program=$1
shift

scratch=$(mktemp -d /tmp/torvan-confined.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/cache" "$scratch/full"
export HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache" TMPDIR="$scratch/home"

if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi

chown -R 65534:65534 "$scratch/home" "$scratch/cache"
chmod 0755 "$scratch"
# The build folder may lie where nobody cannot go (a checkout under /root):
# nobody runs a copy. The program needs nothing else from the build folder.
mkdir -p "$scratch/bin"
install -m 0755 "$program" "$scratch/bin/"
program="$scratch/bin/$(basename "$program")"
drop=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if unshare --mount --propagation private true 2>/dev/null; then
  # The tmpfs exists only inside the namespace and goes with it.
  unshare --mount --propagation private sh -c '
    full=$1; shift
    # Where even this is refused, the tests fall back on a size limit.
    if mount -t tmpfs -o size=64k,mode=1777 tmpfs "$full"; then
      export TORVAN_FULL_FS="$full"
    fi
    exec "$@"' sh "$scratch/full" "${drop[@]}" "$program" "$@"
else
  "${drop[@]}" "$program" "$@"
fi
