#!/usr/bin/env bash
# Checks that bw_native.dll moves no 256-bit (or wider) register with an instruction that
# requires an aligned address. 64-bit Windows aligns the stack to 16 bytes only and GCC does
# not realign it for 256-bit spills, so such a move of a spilled register faults whenever
# the frame happens to land off a 32-byte boundary: a crash that the cross-check under Wine
# may or may not meet. The AVX2 kernel's file is assembled with unaligned moves only; this
# finds it if that guard is ever lost. A load of a constant by its RIP-relative address is
# safe when that address is a multiple of 32 (the image is loaded at a 64 KiB boundary), as
# clang emits for its 32-byte-aligned constants; the target is read from the comment that
# GNU and LLVM objdump alike print after such an operand.
# usage: check_vector_moves.sh <objdump> <bw_native.dll>  (GNU or LLVM objdump)
set -euo pipefail
objdump=$1
dll=$2

dump=$("$objdump" -d --no-show-raw-insn "$dll")
ymm=$(grep -c '%[yz]mm' <<<"$dump" || true)
[ "$ymm" -gt 0 ] || { echo "FAIL: no 256-bit instruction at all: is the AVX2 kernel missing?" >&2; exit 1; }
aligned=$(grep -E '\s(v?movdqa(32|64)?|v?movap[sd]|v?movntdq|v?movntp[sd]|v?movntdqa)\s.*%[yz]mm' <<<"$dump" |
  awk '/\(%rip\)/ && match($0, /# *(0x)?[0-9a-f]+/) {
         target = substr($0, RSTART, RLENGTH)
         low = index("0123456789abcdef", substr(target, length(target) - 1, 1)) - 1
         if (substr(target, length(target)) == "0" && low % 2 == 0) next
       }
       { print }' || true)
if [ -n "$aligned" ]; then
  echo "FAIL: aligned moves of 256-bit registers:" >&2
  head -20 <<<"$aligned" >&2
  exit 1
fi
echo "ok: $ymm instructions on 256-bit registers, none of them an aligned move"
