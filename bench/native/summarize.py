#!/usr/bin/env python3
"""Tables of one native_bench run: the median of each benchmark's repetitions and the ratios
the figures are read by.

    native_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \\
                 --benchmark_out=run.json --benchmark_out_format=json
    bench/native/summarize.py run.json

pvrtc4_decode: Mpixel/s of each kernel and of the export, each as a multiple of the literal
decoder's speed, how many times faster a memcpy of the output is, and as a multiple of the
SSE2 kernel's speed.
lz4: MB/s through the library's exports and linked directly, and the median of their ratio\nin paired passes.
"""
import json
import sys
from collections import OrderedDict


def medians(run):
    """name -> the median aggregate's row (or the only row when there was one repetition)."""
    rows = OrderedDict()
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                rows[b["run_name"]] = b
        else:
            rows.setdefault(b.get("run_name", b["name"]), b)
    return rows


def pvrtc4_table(rows):
    sizes = OrderedDict()
    for name, row in rows.items():
        parts = name.split("/")
        if parts[0] == "Pvrtc4":
            sizes.setdefault(parts[1], {})[parts[2]] = row["Mpixels"]
    if not sizes:
        return
    print("pvrtc4_decode")
    print("| size | decoder | Mpixel/s | x literal | memcpy of the output is x faster | x sse2 |")
    print("|---|---|---|---|---|---|")
    for size, speed in sizes.items():
        literal = speed["literal"]
        for d in ("scalar", "sse2", "ssse3", "avx2", "export", "literal", "memcpy"):
            if d not in speed:
                continue
            v = speed[d]
            versus_sse2 = f"{v / speed['sse2']:.2f}" if "sse2" in speed and d not in ("literal", "memcpy") else ""
            print(f"| {size} | {d} | {v:.1f} | {v / literal:.1f} | {speed['memcpy'] / v:.1f} | {versus_sse2} |")
    print()


def lz4_table(rows):
    cases = [(name, row) for name, row in rows.items() if name.startswith("Lz4/")]
    if not cases:
        return
    print("lz4 (medians of paired passes)")
    print("| input / blocks / direction | export MB/s | direct MB/s | export / direct |")
    print("|---|---|---|---|")
    for name, row in cases:
        print(f"| {name[4:]} | {row['export_MBps']:.0f} | {row['direct_MBps']:.0f} | {row['export_over_direct']:.3f} |")
    print()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: summarize.py <native_bench JSON output>")
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = medians(json.load(f))
    pvrtc4_table(rows)
    lz4_table(rows)


if __name__ == "__main__":
    main()
