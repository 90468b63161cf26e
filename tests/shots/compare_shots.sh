#!/usr/bin/env bash
# compare_shots.sh SOURCE_DIR WORK_DIR SHOT PICTURE... [-- SHOT PICTURE...]...
# Runs each picture program as ./dev shots does and compares the pictures named after it with
# those committed in docs/images.
set -euo pipefail
source=$1 work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
status=0
while (($# > 0)); do
  shot=$1
  shift
  bash "$source/tools/run_shot.sh" "$shot" "$work" >/dev/null
  while (($# > 0)) && [[ $1 != -- ]]; do
    if ! cmp -s "$work/$1" "$source/docs/images/$1"; then
      echo "shots: $1 made again differs from docs/images/$1 (./dev shots rewrites it)" >&2
      status=1
    fi
    shift
  done
  (($# > 0)) && shift
done
exit $status
