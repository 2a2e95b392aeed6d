#!/usr/bin/env bash
# Fails when an ELF file's RUNPATH or RPATH holds an entry that the loader
# takes relative to the current folder: an empty entry ("[::]", a leading or
# trailing ":") or a relative path. Absolute paths and paths under $ORIGIN
# (the file's own folder) pass.
#   check_runpath.sh FILE...
set -euo pipefail
status=0
for file in "$@"; do
  if ! dynamic=$(readelf -d "$file" 2>&1); then
    echo "FAIL: $file: $dynamic"
    status=1
    continue
  fi
  while IFS= read -r path; do
    # Every ":" separates two entries, so "A:" holds A and an empty one.
    bad=$(awk -v p="$path" 'BEGIN {
      n = split(p, e, ":")
      if (n == 0) { print "\"\""; exit }
      for (i = 1; i <= n; i++)
        if (e[i] !~ /^\// && e[i] !~ /^\$(ORIGIN|\{ORIGIN\})(\/|$)/) { print "\"" e[i] "\""; exit }
    }')
    if [ -n "$bad" ]; then
      echo "FAIL: $file has the run path [$path]: its entry $bad is taken relative to the current folder"
      status=1
    fi
  done < <(sed -n 's/.*(\(RUNPATH\|RPATH\)).*path: \[\(.*\)\]$/\2/p' <<<"$dynamic")
done
if [ "$status" -eq 0 ]; then echo "run paths: no entry relative to the current folder in $# files"; fi
exit "$status"
