#!/usr/bin/env bash
# Fails when a shipped program, stripped, is larger than its limit; prints every size.
# Usage: check-size.sh STRIP PROGRAM LIMIT [PROGRAM LIMIT]...   (limits in bytes)
set -u
strip=$1; shift
copy=$(mktemp "${TMPDIR:-/tmp}/quib-size.XXXXXX")
trap 'rm -f "$copy"' EXIT
status=0
while [ $# -ge 2 ]; do
  program=$1 limit=$2; shift 2
  if ! "$strip" -o "$copy" "$program"; then
    echo "FAIL $program: cannot strip it"; status=1; continue
  fi
  size=$(stat -c %s "$copy")
  if [ "$size" -le "$limit" ]; then
    echo "ok $(basename "$program"): $size bytes (limit $limit, $((limit - size)) to spare)"
  else
    echo "FAIL $(basename "$program"): $size bytes, $((size - limit)) over the limit of $limit"; status=1
  fi
done
exit $status
