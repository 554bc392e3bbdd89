#!/usr/bin/env bash
# Checks the export and import tables of bw_native.dll: the library name, exactly the 45
# names with ordinals 1..45 in ASCII order, and imports of system DLLs only (a runtime DLL
# such as libgcc or libstdc++ would not be found when a tool loads the library by path).
# usage: check_exports.sh <objdump> <bw_native.dll>
set -euo pipefail
objdump=$1
dll=$2

expected=$(LC_ALL=C sort <<'NAMES'
pvrtc4_decode
LZ4_versionNumber
LZ4_versionString
LZ4_compressBound
LZ4_sizeofState
LZ4_decoderRingBufferSize
LZ4_compress_default
LZ4_compress_fast
LZ4_compress_fast_extState
LZ4_compress_destSize
LZ4_decompress_safe
LZ4_decompress_safe_partial
LZ4_decompress_safe_usingDict
LZ4_decompress_safe_partial_usingDict
LZ4_createStream
LZ4_freeStream
LZ4_initStream
LZ4_resetStream_fast
LZ4_loadDict
LZ4_loadDictSlow
LZ4_attach_dictionary
LZ4_compress_fast_continue
LZ4_saveDict
LZ4_createStreamDecode
LZ4_freeStreamDecode
LZ4_setStreamDecode
LZ4_decompress_safe_continue
LZ4_compress
LZ4_compress_limitedOutput
LZ4_compress_withState
LZ4_compress_limitedOutput_withState
LZ4_compress_continue
LZ4_compress_limitedOutput_continue
LZ4_create
LZ4_sizeofStreamState
LZ4_resetStream
LZ4_resetStreamState
LZ4_slideInputBuffer
LZ4_uncompress
LZ4_uncompress_unknownOutputSize
LZ4_decompress_fast
LZ4_decompress_fast_continue
LZ4_decompress_fast_usingDict
LZ4_decompress_safe_withPrefix64k
LZ4_decompress_fast_withPrefix64k
NAMES
)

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
echo "ok: bw_native.dll exports the 45 names with ordinals 1..45 and imports $(echo $imports)"
