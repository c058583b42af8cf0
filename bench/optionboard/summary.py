#!/usr/bin/env python3
"""Summarises a set of option board bench runs (bench/optionboard/runs.sh): per rate, the min /
median / max of each figure over the runs and how many runs met each target. Reads DIR/RATE-N.log."""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from runsummary import BEHIND, NUM, age_and_behind, age_pattern, finish, number, summarise, targets  # noqa: E402

PATTERNS = {
    "delivered": r"delivered ([0-9.]+) board pushes/s \((\d+) in ([0-9.]+) s reached a board; the sender sent (\d+) "
    r"and ran at most ([0-9.]+) ms late\); (\d+) drains",
    "drain": r"drain with its paints ms: median ([0-9.]+) p99 " + NUM + r" max ([0-9.]+) \| limit: median ([0-9.]+) p99 "
    + NUM,
    "split": r"of which the drain's cell writes: median ([0-9.]+) p99 " + NUM + r" \| the paints: median ([0-9.]+) p99 "
    + NUM,
    "age": age_pattern("board"),
    "behind": BEHIND,
}
# Where the drain's time went, in the runs that print it.
SCHEDULE = (
    r"on a cpu ms: median ([0-9.]+) p99 " + NUM + r" \| waiting for a cpu: median ([0-9.]+) p99 " + NUM
    + r" \| blocked: median ([0-9.]+) p99 " + NUM + r" \| the slowest 1 % \(\d+ drains\): on a cpu ([0-9]+) %, "
    r"waiting ([0-9]+) %, blocked ([0-9]+) %"
)


def read(path):
    text = path.read_text(errors="replace")
    found = {k: re.search(p, text) for k, p in PATTERNS.items()}
    if not all(found.values()):
        return None
    d, dr, s, a, b = (found[k] for k in ("delivered", "drain", "split", "age", "behind"))
    run = {
        "delivered /s": float(d[1]),
        "sender late, most ms": float(d[5]),
        "ticks": int(d[6]),
        "drain with paints median ms": float(dr[1]),
        "drain p99 ms": number(dr[2]),
        "drain max ms": float(dr[3]),
        "limit median ms": float(dr[4]),
        "limit p99 ms": number(dr[5]),
        "cell writes median ms": float(s[1]),
        "cell writes p99 ms": number(s[2]),
        "paints median ms": float(s[3]),
        "paints p99 ms": number(s[4]),
    }
    run.update(age_and_behind(a, b))
    sched = re.search(SCHEDULE, text)
    if sched:
        run.update(
            {
                "on a cpu median ms": float(sched[1]),
                "on a cpu p99 ms": number(sched[2]),
                "waiting for a cpu median ms": float(sched[3]),
                "waiting for a cpu p99 ms": number(sched[4]),
                "blocked median ms": float(sched[5]),
                "blocked p99 ms": number(sched[6]),
                "slowest 1 %: on a cpu %": float(sched[7]),
                "slowest 1 %: waiting %": float(sched[8]),
                "slowest 1 %: blocked %": float(sched[9]),
            }
        )
    return finish(run, text)


if __name__ == "__main__":
    # The board's targets are the ladder's falls-behind, memory and latency ones; its drain has none.
    summarise(
        sys.argv[1] if len(sys.argv) > 1 else ".",
        read,
        lambda rate: targets(None),
        ("load (1 min)", "push->paint p99 / floor p99", "drain with paints median ms", "drain p99 ms", "late drains"),
    )
