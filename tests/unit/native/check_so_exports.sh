#!/usr/bin/env bash
# Checks the dynamic symbol table of libbw_native.so: it defines exactly the 45 names of the
# export list (the one the build makes from native/bw_native.def, as it makes the version
# script), so that neither a lost name nor a leaked internal of lz4, the decoder or the
# runtime goes unnoticed. The list's length is checked too, as the list must keep all 45.
# usage: check_so_exports.sh <nm> <libbw_native.so> <export names, one per line>
set -euo pipefail
nm=$1
library=$2
expected=$(LC_ALL=C sort "$3")

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

names=$("$nm" -D --defined-only --format=posix "$library" | cut -d' ' -f1 | LC_ALL=C sort)
[ "$names" = "$expected" ] || fail "exported names differ: $(diff <(echo "$expected") <(echo "$names") | grep '^[<>]' | tr '\n' ' ')"
[ "$(wc -l <<<"$expected")" = 45 ] || fail "the export list has $(wc -l <<<"$expected") names, not 45"
[ "$(wc -l <<<"$names")" = 45 ] || fail "$(wc -l <<<"$names") exports, not 45"

[ $failed = 0 ] || exit 1
echo "ok: $(basename "$library") exports the 45 names of the list and nothing else"
