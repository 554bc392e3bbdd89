#!/usr/bin/env python3
"""Tables of one native_bench run, with the ratios the figures are read by.

    native_bench --benchmark_out=build/linux/bench/native/run.json --benchmark_out_format=json
    bench/native/summarize.py build/linux/bench/native/run.json

pvrtc4_decode, per size: Mpixel/s of each kernel and of the export, each as a multiple of
the literal decoder's speed, how many times faster a memcpy of the output is, and as a
multiple of the SSE2 kernel's speed. lz4: MB/s through the library's exports and linked
directly, and their ratio. The benchmark has what it compares take turns and gives medians
(see native_bench.cpp); with --benchmark_repetitions, the median of the repetitions is shown.
"""
import json
import sys
from collections import OrderedDict

DECODERS = ("scalar", "sse2", "ssse3", "avx2", "export", "literal", "memcpy")


def rows_of(run):
    """name -> the row of each benchmark, the median aggregate when it was repeated."""
    rows = OrderedDict()
    for b in run["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                rows[name] = b
        elif name not in rows or rows[name].get("run_type") != "aggregate":
            rows.setdefault(name, b)
    return rows


def pvrtc4_table(rows):
    cases = [(name, row) for name, row in rows.items() if name.startswith("Pvrtc4/")]
    if not cases:
        return
    print("pvrtc4_decode")
    print("| size | decoder | Mpixel/s | x literal | memcpy of the output is x faster | x sse2 |")
    print("|---|---|---|---|---|---|")
    for name, row in cases:
        for d in DECODERS:
            if f"{d}_Mpixels" not in row:
                continue
            versus_sse2 = f"{row[d + '_x_sse2']:.2f}" if f"{d}_x_sse2" in row else ""
            print(f"| {name.split('/')[1]} | {d} | {row[d + '_Mpixels']:.1f} | {row[d + '_x_literal']:.1f} | "
                  f"{row[d + '_memcpy_x']:.1f} | {versus_sse2} |")
    print()


def lz4_table(rows):
    cases = [(name, row) for name, row in rows.items() if name.startswith("Lz4/")]
    if not cases:
        return
    print("lz4")
    print("| input / blocks / direction | export MB/s | direct MB/s | export / direct |")
    print("|---|---|---|---|")
    for name, row in cases:
        print(f"| {name[4:].removesuffix('/min_time:2.000')} | {row['export_MBps']:.0f} | {row['direct_MBps']:.0f} | {row['export_over_direct']:.3f} |")
    print()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: summarize.py <native_bench JSON output>")
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = rows_of(json.load(f))
    pvrtc4_table(rows)
    lz4_table(rows)


if __name__ == "__main__":
    main()
