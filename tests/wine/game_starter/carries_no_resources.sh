#!/usr/bin/env bash
# Brindlewick.exe is a 64-bit GUI program without resources (no manifest, icon or version
# information) that imports system DLLs only; the engine library is loaded at run time.
# The facts are read from the file itself (pe_tables.py), whichever linker made it.
# Arguments: Brindlewick.exe.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
starter=$1

tables=$(python3 "$(dirname "$0")/../lib/pe_tables.py" "$starter")
if grep -qx 'section .rsrc' <<<"$tables"; then bw_fail "Brindlewick.exe has a resource section"; fi
echo "ok: no .rsrc section"

bw_expect_eq "format" "PE32+" "$(awk '$1 == "format" { print $2 }' <<<"$tables")"
bw_expect_eq "subsystem (2: Windows GUI)" "2" "$(awk '$1 == "subsystem" { print $2 }' <<<"$tables")"
bw_expect_eq "resource directory (address, size)" "0 0" "$(awk '$1 == "resources" { print $2, $3 }' <<<"$tables")"
imports=$(awk '$1 == "import" { print $2 }' <<<"$tables" | sort -u | tr '\n' ' ')
bw_expect_eq "imported DLLs" "kernel32.dll msvcrt.dll user32.dll " "$imports"
