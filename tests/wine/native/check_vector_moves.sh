#!/usr/bin/env bash
# Checks that bw_native.dll moves no 256-bit (or wider) register with an instruction that
# requires an aligned address. 64-bit Windows aligns the stack to 16 bytes only and GCC does
# not realign it for 256-bit spills, so such a move of a spilled register faults whenever
# the frame happens to land off a 32-byte boundary: a crash that the cross-check under Wine
# may or may not meet. The AVX2 kernel's file is assembled with unaligned moves only; this
# finds it if that guard is ever lost.
# usage: check_vector_moves.sh <objdump> <bw_native.dll>
set -euo pipefail
objdump=$1
dll=$2

dump=$("$objdump" -d --no-show-raw-insn "$dll")
ymm=$(grep -c '%[yz]mm' <<<"$dump" || true)
[ "$ymm" -gt 0 ] || { echo "FAIL: no 256-bit instruction at all: is the AVX2 kernel missing?" >&2; exit 1; }
aligned=$(grep -E '\s(v?movdqa(32|64)?|v?movap[sd]|v?movntdq|v?movntp[sd]|v?movntdqa)\s.*%[yz]mm' <<<"$dump" || true)
if [ -n "$aligned" ]; then
  echo "FAIL: aligned moves of 256-bit registers:" >&2
  head -20 <<<"$aligned" >&2
  exit 1
fi
echo "ok: $ymm instructions on 256-bit registers, none of them an aligned move"
