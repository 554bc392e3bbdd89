#!/usr/bin/env bash
# Each binary is built with the stack protector: its symbol table (the build tree's binaries
# keep one) holds the routine that a failed stack check calls and the guard value it checks.
# Arguments: nm, then the binaries.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
nm=$1
shift

for binary in "$@"; do
  symbols=$("$nm" "$binary" | awk '{ print $NF }')
  for symbol in __stack_chk_fail __stack_chk_guard; do
    grep -qx "$symbol" <<<"$symbols" || bw_fail "${binary##*/} has no $symbol: built without the stack protector?"
  done
  echo "ok: ${binary##*/} checks its stack"
done
