#!/usr/bin/env python3
"""Summarises a set of ladder bench runs (bench/ladder/runs.sh): per rate, the min / median / max
of each figure over the runs and how many runs met each target. Reads DIR/RATE-N.log."""
import pathlib
import re
import statistics
import sys

NUM = r"([0-9.]+|n/a \(\d+ ticks\))"
PATTERNS = {
    "delivered": r"delivered ([0-9.]+) pushes/s \((\d+) in ([0-9.]+) s; the sender ran at most ([0-9.]+) ms late\), (\d+) ticks",
    "drain": r"drain ms: median ([0-9.]+) p99 " + NUM + r" max ([0-9.]+) \| with its paints: median ([0-9.]+) p99 "
    + NUM + r" \| limit \(plain cells \+ one paint\): median ([0-9.]+) p99 " + NUM,
    "age": r"push sent -> ladder painted ms: p50 ([0-9.]+) p99 ([0-9.]+) over \d+ pushes \| floor \(sent -> its drain "
    r"starts\): p50 ([0-9.]+) p99 ([0-9.]+)",
    "behind": r"falls behind: (\d+) drains longer than a tick, (\d+) of them not caught up.*CPU per push ([0-9.]+) us "
    r"\| private bytes (\d+) -> (\d+) KB",
    "load": r"load before run: ([0-9.]+) ([0-9.]+) ([0-9.]+)",
    "load_after": r"load after run: ([0-9.]+) ([0-9.]+) ([0-9.]+)",
}
DRAIN_P99 = {"10000": 5.0, "50000": 15.0}  # ms
AGE_RATIO = 1.15  # push-to-paint p99 against the tick's floor p99
FLAT = 0.05  # private bytes: end within 5 % of start


def number(text):
    return None if text.startswith("n/a") else float(text)


def read(path):
    text = path.read_text(errors="replace")
    found = {k: re.search(p, text) for k, p in PATTERNS.items()}
    if not found["delivered"] or not found["drain"] or not found["age"] or not found["behind"]:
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
        "push->paint p50 ms": float(a[1]),
        "push->paint p99 ms": float(a[2]),
        "floor p50 ms": float(a[3]),
        "floor p99 ms": float(a[4]),
        "late drains": int(b[1]),
        "not caught up": int(b[2]),
        "CPU per push us": float(b[3]),
        "private MB start": int(b[4]) / 1024,
        "private MB end": int(b[5]) / 1024,
    }
    run["push->paint p99 / floor p99"] = run["push->paint p99 ms"] / max(run["floor p99 ms"], 1e-9)
    run["drain p99 / limit p99"] = (
        run["drain p99 ms"] / max(run["limit p99 ms"], 1e-9)
        if run["drain p99 ms"] is not None and run["limit p99 ms"] is not None
        else None
    )
    run["private bytes growth %"] = 100 * (run["private MB end"] / max(run["private MB start"], 1e-9) - 1)
    loads = [float(m[1]) for m in (found["load"], found["load_after"]) if m]
    run["load (1 min)"] = max(loads) if loads else None
    return run


def main(folder):
    folder = pathlib.Path(folder)
    by_rate = {}
    for path in sorted(folder.glob("*-*.log")):
        rate, _, _ = path.stem.partition("-")
        run = read(path)
        by_rate.setdefault(rate, []).append((path.name, run))
    for rate, runs in sorted(by_rate.items(), key=lambda r: int(r[0])):
        good = [r for _, r in runs if r]
        print(f"### {int(rate):,} pushes/s: {len(good)} of {len(runs)} runs gave figures")
        for name, r in runs:
            if not r:
                print(f"- {name}: no figures (the run did not finish)")
        if not good:
            continue
        print()
        print("| figure | min | median | max |")
        print("|---|---|---|---|")
        for key in good[0]:
            values = [r[key] for r in good if r[key] is not None]
            if not values:
                print(f"| {key} | n/a | n/a | n/a |")
                continue
            print(f"| {key} | {min(values):.2f} | {statistics.median(values):.2f} | {max(values):.2f} |")
        limit = DRAIN_P99.get(rate)
        targets = [
            ("no run falls behind (every late drain caught up within ten ticks)", lambda r: r["not caught up"] == 0),
            (f"private bytes flat (end within {FLAT:.0%} of start)", lambda r: r["private bytes growth %"] <= FLAT * 100),
            (
                f"drain p99 <= {limit:g} ms",
                lambda r: r["drain p99 ms"] is not None and limit is not None and r["drain p99 ms"] <= limit,
            ),
            (f"push->paint p99 <= {AGE_RATIO} x floor p99", lambda r: r["push->paint p99 / floor p99"] <= AGE_RATIO),
        ]
        print()
        print("| target | runs met |")
        print("|---|---|")
        for what, met in targets:
            print(f"| {what} | {sum(1 for r in good if met(r))} of {len(good)} |")
        print()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
