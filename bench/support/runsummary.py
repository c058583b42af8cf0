"""What the summaries of a set of bench runs (bench/support/runs.sh) share: reading DIR/RATE-N.log,
the figures every run has (its load, the ratios against its own limits), and the tables: per rate,
the min / median / max of each figure over the runs and how many runs met each target."""
import pathlib
import re
import statistics

NUM = r"([0-9.]+|n/a \(\d+ ticks\))"
AGE_RATIO = 1.15  # push-to-paint p99 against the tick's floor p99
FLAT = 0.05  # private bytes: end within 5 % of start


# A run's push-to-paint line (what: "ladder", "board") and its falls-behind line, as both benches print them.
def age_pattern(what):
    return (
        r"push sent -> " + what + r" painted ms: p50 ([0-9.]+) p99 ([0-9.]+) over \d+ pushes \| floor \(sent -> its "
        r"drain starts\): p50 ([0-9.]+) p99 ([0-9.]+)"
    )


BEHIND = (
    r"falls behind: (\d+) drains longer than a tick, (\d+) of them not caught up.*CPU per push ([0-9.]+) us "
    r"\| private bytes (\d+) -> (\d+) KB"
)


def number(text):
    return None if text.startswith("n/a") else float(text)


def age_and_behind(age, behind):
    """The figures of a run's matches of age_pattern and BEHIND."""
    return {
        "push->paint p50 ms": float(age[1]),
        "push->paint p99 ms": float(age[2]),
        "floor p50 ms": float(age[3]),
        "floor p99 ms": float(age[4]),
        "late drains": int(behind[1]),
        "not caught up": int(behind[2]),
        "CPU per push us": float(behind[3]),
        "private MB start": int(behind[4]) / 1024,
        "private MB end": int(behind[5]) / 1024,
    }


def finish(run, text):
    """Adds the figures a run's own ones give: ratios, growth and the load beside the run."""
    run["push->paint p99 / floor p99"] = run["push->paint p99 ms"] / max(run["floor p99 ms"], 1e-9)
    run["drain p99 / limit p99"] = (
        run["drain p99 ms"] / max(run["limit p99 ms"], 1e-9)
        if run["drain p99 ms"] is not None and run["limit p99 ms"] is not None
        else None
    )
    run["private bytes growth %"] = 100 * (run["private MB end"] / max(run["private MB start"], 1e-9) - 1)
    loads = [float(m[1]) for m in (re.search(r"load (?:before|after) run: ([0-9.]+)", line) for line in text.splitlines()) if m]
    run["load (1 min)"] = max(loads) if loads else None
    return run


def targets(drain_p99):
    """The targets of a run; drain_p99 (ms) is None where the bench has no drain target."""
    rows = [
        ("no run falls behind (every late drain caught up within ten ticks)", lambda r: r["not caught up"] == 0),
        (f"private bytes flat (end within {FLAT:.0%} of start)", lambda r: r["private bytes growth %"] <= FLAT * 100),
    ]
    if drain_p99 is not None:
        rows.append(
            (f"drain p99 <= {drain_p99:g} ms", lambda r: r["drain p99 ms"] is not None and r["drain p99 ms"] <= drain_p99)
        )
    rows.append(
        (f"push->paint p99 <= {AGE_RATIO} x floor p99", lambda r: r["push->paint p99 / floor p99"] <= AGE_RATIO)
    )
    return rows


def summarise(folder, read, targets_of_rate, each_run=()):
    """Prints the tables of the runs in folder; read(path) gives a run's figures or None. The
    figures named in each_run are also listed run by run, in the order the runs were made."""
    folder = pathlib.Path(folder)
    by_rate = {}
    for path in sorted(folder.glob("*-*.log")):
        rate, _, _ = path.stem.partition("-")
        by_rate.setdefault(rate, []).append((path.name, read(path)))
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
        for key in dict.fromkeys(k for r in good for k in r):
            values = [r[key] for r in good if r.get(key) is not None]  # a figure older runs lacked is left out
            if not values:
                print(f"| {key} | n/a | n/a | n/a |")
                continue
            print(f"| {key} | {min(values):.2f} | {statistics.median(values):.2f} | {max(values):.2f} |")
        print()
        print("| target | runs met |")
        print("|---|---|")
        for what, met in targets_of_rate(rate):
            print(f"| {what} | {sum(1 for r in good if met(r))} of {len(good)} |")
        print()
        if each_run:
            print("| run | " + " | ".join(each_run) + " |")
            print("|---" * (len(each_run) + 1) + "|")
            for name, r in sorted(runs, key=lambda run: int(run[0].split("-")[1].split(".")[0])):
                if r:
                    cells = ["n/a" if r.get(k) is None else f"{r[k]:.2f}" for k in each_run]
                    print(f"| {name.split('.')[0]} | " + " | ".join(cells) + " |")
            print()
