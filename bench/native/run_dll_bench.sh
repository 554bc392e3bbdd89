#!/usr/bin/env bash
# Runs pvrtc4_dll_bench under Wine with each kernel forced in bw_native.dll, in a private
# prefix, and prints a table: Mpixel/s of the DLL, as a multiple of the literal decoder
# measured in the same process, how many times faster a memcpy of the output is, and as a
# multiple of the SSE2 kernel. The kernels take turns for the given number of rounds (one
# process each per round), and every figure is the median over the rounds, so that a
# passing load on the machine does not fall on one kernel alone.
# usage: bench/native/run_dll_bench.sh <mingw build folder> [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-5}
# shellcheck source=../../scripts/lib/wine.sh
source "$root/scripts/lib/wine.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/bw-dll-bench.XXXXXX")
trap 'bw_wine_stop; rm -rf "$work"' EXIT
bw_wine_prefix 96 "$work/prefix"
mkdir -p "$work/dist/bin"
cp "$build/bench/native/pvrtc4_dll_bench.exe" "$work/dist/"
cp "$build/native/bw_native.dll" "$work/dist/bin/"
dll=$(bw_windows_path "$work/dist/bin/bw_native.dll")

kernels=(scalar sse2 ssse3 avx2)
for ((round = 1; round <= rounds; ++round)); do
  for kernel in "${kernels[@]}"; do
    # Lines: size, then the DLL's, the literal decoder's and memcpy's Mpixel/s.
    BW_PVRTC4_KERNEL=$kernel wine "$work/dist/pvrtc4_dll_bench.exe" "$dll" 3 | tr -d '\r' |
      awk -v k="$kernel" '!/^#/ { print k, $0 }' >>"$work/results"
  done
done

echo "| size | kernel | Mpixel/s | x literal | memcpy of the output is x faster | x sse2 |"
echo "|---|---|---|---|---|---|"
python3 - "$work/results" "${kernels[@]}" <<'PY'
import statistics
import sys

runs = {}
sizes = []
for line in open(sys.argv[1]):
    kernel, size, dll, literal, copy = line.split()
    runs.setdefault((kernel, size), []).append((float(dll), float(literal), float(copy)))
    if size not in sizes:
        sizes.append(size)
for size in sizes:
    median = {k: [statistics.median(col) for col in zip(*runs[(k, size)])] for k in sys.argv[2:]}
    for k in sys.argv[2:]:
        dll, literal, copy = median[k]
        print(f"| {size} | {k} | {dll:.1f} | {dll / literal:.1f} | {copy / dll:.1f} | {dll / median['sse2'][0]:.2f} |")
PY
