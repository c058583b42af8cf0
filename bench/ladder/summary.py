#!/usr/bin/env python3
"""Summarises a set of ladder bench runs (bench/ladder/runs.sh): per rate, the min / median / max
of each figure over the runs and how many runs met each target. Reads DIR/RATE-N.log."""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from runsummary import BEHIND, NUM, age_and_behind, age_pattern, finish, number, summarise, targets  # noqa: E402

PATTERNS = {
    "delivered": r"delivered ([0-9.]+) pushes/s \((\d+) in ([0-9.]+) s; the sender ran at most ([0-9.]+) ms late\), (\d+) ticks",
    "drain": r"drain ms: median ([0-9.]+) p99 " + NUM + r" max ([0-9.]+) \| with its paints: median ([0-9.]+) p99 "
    + NUM + r" \| limit \(plain cells \+ one paint\): median ([0-9.]+) p99 " + NUM,
    "age": age_pattern("ladder"),
    "behind": BEHIND,
}
DRAIN_P99 = {"10000": 5.0, "50000": 15.0}  # ms


def read(path):
    text = path.read_text(errors="replace")
    found = {k: re.search(p, text) for k, p in PATTERNS.items()}
    if not all(found.values()):
        return None
    d, dr, a, b = found["delivered"], found["drain"], found["age"], found["behind"]
    run = {
        "delivered /s": float(d[1]),
        "sender late, most ms": float(d[4]),
        "ticks": int(d[5]),
        "drain median ms": float(dr[1]),
        "drain p99 ms": number(dr[2]),
        "drain max ms": float(dr[3]),
        "drain with paints median ms": float(dr[4]),
        "drain with paints p99 ms": number(dr[5]),
        "limit median ms": float(dr[6]),
        "limit p99 ms": number(dr[7]),
    }
    run.update(age_and_behind(a, b))
    return finish(run, text)


if __name__ == "__main__":
    summarise(sys.argv[1] if len(sys.argv) > 1 else ".", read, lambda rate: targets(DRAIN_P99.get(rate)))
