#!/usr/bin/env python3
"""Prints scripts/bench's one table: the rows measured from running programs (ROWS, tab-separated:
measurement, value, unit and notes), then one row per Google Benchmark case of the JSON files
bench_*.json in WORK, with the figures that matter for each.

usage: table.py WORK ROWS
"""
import glob
import json
import os
import sys

work, rows_file = sys.argv[1], sys.argv[2]
rows = [line.rstrip("\n").split("\t") for line in open(rows_file) if line.strip()]
rows = [r + [""] * (3 - len(r)) for r in rows]


def fmt(v):
    if isinstance(v, str):
        return v
    if v >= 100:
        return f"{v:,.0f}"
    if v >= 1:
        return f"{v:.2f}"
    return f"{v:.3g}"


def si(v):
    for div, suffix in ((1e9, "G"), (1e6, "M"), (1e3, "k")):
        if v >= div:
            return f"{v / div:.2f}{suffix}"
    return f"{v:.1f}"


SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
        "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name",
        "bytes_per_second", "items_per_second", "label"}

bench_rows = []
for path in sorted(glob.glob(os.path.join(work, "bench_*.json"))):
    program = os.path.basename(path)[:-5]
    try:
        data = json.load(open(path))
    except Exception:
        bench_rows.append([program, "failed", ""])
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        if b.get("error_occurred"):
            bench_rows.append([f"{program} {b['name']}", "skipped", b.get("error_message", "")])
            continue
        extras = []
        if "items_per_second" in b:
            extras.append(f"{si(b['items_per_second'])} {b.get('label') or 'items'}/s")
        for k, v in b.items():
            if k not in SKIP and isinstance(v, (int, float)):
                extras.append(f"{k}={fmt(float(v))}")
        bench_rows.append([f"{program} {b['name']}", fmt(float(b["real_time"])), b["time_unit"] + "  " + " ".join(extras)])

everything = rows + bench_rows
w = max(len(r[0]) for r in everything)
print()
print(f"{'measurement':<{w}}  {'value':>12}  unit / counters")
print("-" * (w + 40))
for r in rows:
    print(f"{r[0]:<{w}}  {r[1]:>12}  {r[2]}")
print("-" * (w + 40))
for r in bench_rows:
    print(f"{r[0]:<{w}}  {r[1]:>12}  {r[2]}")
