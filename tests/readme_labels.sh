#!/usr/bin/env bash
# Every "ctest --preset PRESET -L LABEL" command in the README selects at least one test of
# this build: a label that selects none makes ctest pass without running anything.
# usage: readme_labels.sh README PRESET BUILD_DIR CTEST
set -euo pipefail
readme=$1 preset=$2 build=$3 ctest=$4

mapfile -t labels < <(sed -n "s/^ctest --preset $preset -L \([A-Za-z0-9_-]*\).*/\1/p" "$readme")
[ ${#labels[@]} -gt 0 ] || { echo "FAIL: $readme names no label for the preset $preset" >&2; exit 1; }

failed=0
for label in "${labels[@]}"; do
  count=$("$ctest" --test-dir "$build" -N -L "^$label\$" | sed -n 's/^Total Tests: //p')
  if [ "${count:-0}" -gt 0 ]; then
    echo "ok: -L $label selects $count tests"
  else
    echo "FAIL: ctest --preset $preset -L $label selects no test" >&2
    failed=1
  fi
done
exit $failed
