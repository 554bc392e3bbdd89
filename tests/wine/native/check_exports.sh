#!/usr/bin/env bash
# Checks the export and import tables of bw_native.dll: the library name, exactly the 45
# names of the export list with ordinals 1..45 in ASCII order, and imports of system DLLs
# only (a runtime DLL such as libgcc or libstdc++ would not be found when a tool loads the
# library by path). The list is the one the build makes from native/bw_native.def; its
# length is checked too, as the list must keep all 45 names.
# usage: check_exports.sh <objdump> <bw_native.dll> <export names, one per line>
set -euo pipefail
objdump=$1
dll=$2
expected=$(LC_ALL=C sort "$3")

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

dump=$("$objdump" -p "$dll")

name=$(awk '/^Name[ \t]/ { print $3; exit }' <<<"$dump")
[ "$name" = bw_native.dll ] || fail "export directory names '$name', not bw_native.dll"

base=$(awk '/^Ordinal Base/ { print $3; exit }' <<<"$dump")
[ "$base" = 1 ] || fail "ordinal base is '$base', not 1"

# "[Ordinal/Name Pointer] Table" lists each name with its ordinal minus the base.
table=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\t\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p')
names=$(cut -d' ' -f2 <<<"$table")
[ "$names" = "$expected" ] || fail "exported names differ: $(diff <(echo "$expected") <(echo "$names") | grep '^[<>]' | tr '\n' ' ')"
[ "$(wc -l <<<"$expected")" = 45 ] || fail "the export list has $(wc -l <<<"$expected") names, not 45"
[ "$(wc -l <<<"$table")" = 45 ] || fail "$(wc -l <<<"$table") exports, not 45"
while read -r ordinal export; do
  position=$(grep -nx -- "$export" <<<"$expected" | cut -d: -f1 || true)
  [ "$((ordinal + base))" = "${position:-0}" ] || fail "$export has ordinal $((ordinal + base)), expected ${position:-none}"
done <<<"$table"

imports=$(awk '/DLL Name:/ { print tolower($3) }' <<<"$dump")
[ -n "$imports" ] || fail "no import table found"
while read -r import; do
  case "$import" in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) fail "imports $import, which is not a system DLL" ;;
  esac
done <<<"$imports"

[ $failed = 0 ] || exit 1
echo "ok: bw_native.dll exports the 45 names with ordinals 1..45 and imports ${imports//$'\n'/ }"
