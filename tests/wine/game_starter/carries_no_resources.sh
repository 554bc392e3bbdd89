#!/usr/bin/env bash
# Brindlewick.exe is a 64-bit GUI program without resources (no manifest, icon or version
# information) that imports system DLLs only; the engine library is loaded at run time.
# Arguments: Brindlewick.exe, x86_64-w64-mingw32-objdump.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
starter=$1 objdump=$2

sections=$("$objdump" -h "$starter" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
if grep -qx '.rsrc' <<<"$sections"; then bw_fail "Brindlewick.exe has a resource section"; fi
echo "ok: no .rsrc section"

headers=$("$objdump" -p "$starter")
bw_expect_eq "format" "PE32+" "$(awk '$1 == "Magic" { gsub(/[()]/, "", $3); print $3 }' <<<"$headers")"
bw_expect_eq "subsystem" "Windows GUI" "$(awk '$1 == "Subsystem" { print $3, $4 }' <<<"$headers" | tr -d '()')"
bw_expect_eq "resource directory (address, size)" "0000000000000000 00000000" \
  "$(awk '/Resource Directory/ { print $3, $4 }' <<<"$headers")"
imports=$(python3 "$(dirname "$0")/../lib/pe_tables.py" "$starter" | awk '$1 == "import" { print $2 }' | sort -u | tr '\n' ' ')
bw_expect_eq "imported DLLs" "kernel32.dll msvcrt.dll user32.dll " "$imports"
