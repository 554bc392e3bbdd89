#!/usr/bin/env bash
# Checks the export and import tables of bw_native.dll: the library name, exactly the 45
# names of the export list with ordinals 1..45 in ASCII order, and imports of system DLLs
# only (a runtime DLL such as libgcc or libstdc++ would not be found when a tool loads the
# library by path). The list is the one the build makes from native/bw_native.def; its
# length is checked too, as the list must keep all 45 names. The tables are read from the
# file itself (pe_tables.py), so that the check holds for either linker and any binutils.
# usage: check_exports.sh <bw_native.dll> <export names, one per line>
set -euo pipefail
dll=$1
expected=$(LC_ALL=C sort "$2")

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

tables=$(python3 "$(dirname "$0")/../lib/pe_tables.py" "$dll")

name=$(awk '$1 == "export_name" { print $2 }' <<<"$tables")
[ "$name" = bw_native.dll ] || fail "export directory names '$name', not bw_native.dll"

# "ordinal name", in ASCII order of the names.
table=$(awk '$1 == "export" { print $2, $3 }' <<<"$tables" | LC_ALL=C sort -k2,2)
names=$(cut -d' ' -f2 <<<"$table")
[ "$names" = "$expected" ] || fail "exported names differ: $(diff <(echo "$expected") <(echo "$names") | grep '^[<>]' | tr '\n' ' ')"
[ "$(wc -l <<<"$expected")" = 45 ] || fail "the export list has $(wc -l <<<"$expected") names, not 45"
[ "$(wc -l <<<"$table")" = 45 ] || fail "$(wc -l <<<"$table") exports, not 45"
while read -r ordinal export; do
  position=$(grep -nx -- "$export" <<<"$expected" | cut -d: -f1 || true)
  [ "$ordinal" = "${position:-0}" ] || fail "$export has ordinal $ordinal, expected ${position:-none}"
done <<<"$table"

imports=$(awk '$1 == "import" { print $2 }' <<<"$tables" | uniq)
[ -n "$imports" ] || fail "no import table found"
while read -r import; do
  case "$import" in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) fail "imports $import, which is not a system DLL" ;;
  esac
done <<<"$imports"

[ $failed = 0 ] || exit 1
echo "ok: bw_native.dll exports the 45 names with ordinals 1..45 and imports ${imports//$'\n'/ }"
