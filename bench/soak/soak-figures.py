#!/usr/bin/env python3
"""Figures of one soak run (bench/soak/run-soak.sh OUTDIR): the probe's samples at the drive's
start, every five minutes and at the end, each figure's largest move after the first five minutes
against its value then, what the screens left per opening, and the orders sent against received."""
import glob
import re
import sys

out = sys.argv[1]


def table(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    head = rows[0]
    return [dict(zip(head, (float(v) if v else 0.0 for v in r))) for r in rows[1:] if len(r) == len(head)]


samples = table(f"{out}/samples.tsv")
for s_ in samples:
    s_["other_handles"] = s_["handles"] - s_.get("key_handles", 0)
linux = table(f"{out}/linux.tsv")
driver = open(f"{out}/driver.log", encoding="utf-8").read().splitlines()
start = next(float(l.split()[0]) for l in driver if "drive start" in l)
end = next((float(l.split()[0]) for l in driver if "drive end" in l), samples[-1]["seconds"])
run = [s for s in samples if s["seconds"] >= start - 0.01]
if not run:
    sys.exit("no samples after the drive's start")


def at(rows, t, key="seconds"):
    return min(rows, key=lambda r: abs(r[key] - t))


marks = [start + 300 * k for k in range(int((end - start) // 300) + 1)]
picked = [at(run, t) for t in marks] + [run[-1]]
cols = [("private_bytes", "private MB", 1 / 1e6), ("working_set", "working set MB", 1 / 1e6),
        ("handles", "handles", 1), ("key_handles", "of them registry keys", 1), ("other_handles", "other handles", 1),
        ("gdi", "GDI", 1),
        ("user", "USER", 1), ("windows", "windows", 1), ("menus", "menus", 1), ("icons", "icons", 1),
        ("threads", "threads", 1)]
print("| minute | " + " | ".join(c[1] for c in cols) + " | Linux RSS MB | Linux anon MB | Linux threads | screens opened/closed | order messages |")
print("|" + "---|" * (len(cols) + 6))
lin0 = linux[0]["seconds"] if linux else 0
for s in picked:
    minute = (s["seconds"] - start) / 60
    l = at(linux, s["seconds"] - samples[0]["seconds"] + lin0) if linux else None
    cells = [f"{s[k] * m:.1f}" if m != 1 else f"{int(s[k])}" for k, _, m in cols]
    lin = [f"{l['vm_rss_kb'] / 1000:.1f}", f"{l['rss_anon_kb'] / 1000:.1f}", f"{int(l['threads'])}"] if l else ["", "", ""]
    print(f"| {minute:.1f} | " + " | ".join(cells + lin) +
          f" | {int(s['screens_opened'])}/{int(s['screens_closed'])} | {int(s['order_messages'])} |")

five = at(run, start + 300)
after = [s for s in run if s["seconds"] >= five["seconds"]]
print()
print("Largest move after the first five minutes, against the value at five minutes (target: within 5 %):")
for k, name, m in cols:
    base = five[k]
    if base:
        worst = max(after, key=lambda s: abs(s[k] - base))
        print(f"  {name}: {base * m:.1f} at 5 min, {after[-1][k] * m:.1f} at the end, largest move "
              f"{(worst[k] - base) / base * 100:+.1f} % (at minute {(worst['seconds'] - start) / 60:.1f})")
streamed = sum(1 for l in driver if re.search(r"\bopened \d+:", l))
print(f"  screens cycled over the drive: {int(run[-1]['screens_opened']) - streamed} opened, "
      f"{int(run[-1]['screens_closed'])} closed")
# GDI and USER objects between screens: the samples taken while no cycled screen was open.
rest = [s for s in after if s["screens_opened"] - streamed == s["screens_closed"]]
if len(rest) > 1:
    opened = rest[-1]["screens_opened"] - rest[0]["screens_opened"]
    for k in ("gdi", "user", "windows", "menus", "icons"):
        values = [s[k] for s in rest]
        print(f"  {k} with no cycled screen open ({len(rest)} samples from minute "
              f"{(rest[0]['seconds'] - start) / 60:.1f}): {int(rest[0][k])} first, {int(rest[-1][k])} last, "
              f"{int(min(values))} to {int(max(values))}; left per opened screen "
              f"{(rest[-1][k] - rest[0][k]) / max(opened, 1):+.3f} ({int(opened)} screens)")
if linux and "cpu_s" in linux[-1]:
    l0 = at(linux, start - samples[0]["seconds"] + lin0)
    span = linux[-1]["seconds"] - l0["seconds"]
    if span > 0:
        print(f"  program CPU over the drive: {(linux[-1]['cpu_s'] - l0['cpu_s']) / span * 100:.0f} % of one core")
if linux:
    l5, le = at(linux, five["seconds"] - samples[0]["seconds"] + lin0), linux[-1]
    print(f"  Linux RSS {l5['vm_rss_kb'] / 1000:.1f} -> {le['vm_rss_kb'] / 1000:.1f} MB, anon "
          f"{l5['rss_anon_kb'] / 1000:.1f} -> {le['rss_anon_kb'] / 1000:.1f} MB, threads {int(l5['threads'])} -> {int(le['threads'])}")

sent = unsent = 0
for path in glob.glob(f"{out}/*.o.log"):
    text = open(path, "rb").read().decode("utf-16-le", errors="replace")
    sent += text.count("주문전송")
    unsent += text.count("미전송") + text.count("주문거부")
counts = [l for l in open(f"{out}/testserver.log", encoding="utf-8", errors="replace") if "counts:" in l]
print()
print(f"Orders sent by the program (order log, 주문전송): {sent}; not sent or refused before sending: {unsent}")
if counts:
    print("Test server:", counts[-1].split("counts: ", 1)[1].strip())
    pushes = [int(re.search(r"quote pushes sent (\d+)", l).group(1)) for l in counts]
    if len(pushes) > 2:
        print(f"Quote pushes a second over the run (30 s reports): "
              f"{(pushes[-1] - pushes[1]) / (30 * (len(pushes) - 2)):.0f}")
