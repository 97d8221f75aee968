#!/usr/bin/env python3
"""Runs flagshot-solve --all --report and writes the levels' report and difficulty chart.

docs/levels.md: every level's idea; around its designed shot the finger window (the run of
winning touch points on the arc at a finger's longest reach, in mm on a phone 65 mm wide), the
aim, power and release tolerances and whether it also wins at full power; the same around the
most forgiving shot the search found; the largest share of blind luck and at which power.
docs/difficulty.svg: the designed shots' finger windows by level, on a log scale, one colour a
mode, with the least each level must allow.

Usage: scripts/levels-report.py [--threads N] [--from FILE]
(--from reads the solver's JSON lines from a file instead of running it; `make levels` runs it)."""
import argparse
import json
import math
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "default", "bin")
MODES = (("flag", 1, 45, "#E53935"), ("green zone", 46, 70, "#43A047"),
         ("black ball", 71, 90, "#1B1B1B"))


def idea(level):
    with open(os.path.join(ROOT, "levels", f"level{level}.tmj")) as f:
        for p in json.load(f).get("properties", []):
            if p["name"] == "idea":
                return p["value"]
    return ""


def mode_of(level):
    return next(m for m in MODES if m[1] <= level <= m[2])


def least_finger(level):
    return 4 if level - mode_of(level)[1] < 10 else 2


def designed_mm(r):
    t = r.get("designed", {}).get("tolerance")
    return t["finger_mm"] if t else 0


def chart(reports, path):
    w, h, left, bottom, top = 960, 380, 60, 40, 28
    lo, hi = math.log10(0.1), math.log10(50)
    x = lambda n: left + (n - 1) * (w - left - 20) / 89
    y = lambda v: top + (hi - math.log10(max(v, 10 ** lo))) * (h - top - bottom) / (hi - lo)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{w}" height="{h}" fill="#F7F4EC"/>']
    for v in (0.1, 0.2, 0.5, 1, 2, 4, 10, 20, 50):
        out.append(f'<line x1="{left}" x2="{w - 20}" y1="{y(v):.1f}" y2="{y(v):.1f}" '
                   f'stroke="#ccc"/><text x="{left - 6}" y="{y(v) + 4:.1f}" '
                   f'text-anchor="end">{v:g}</text>')
    for n in (1, 10, 20, 30, 40, 46, 50, 60, 71, 80, 90):
        out.append(f'<text x="{x(n):.1f}" y="{h - bottom + 16}" text-anchor="middle">{n}</text>')
    # The least each level must allow: 4 mm on the first ten of a mode, 2 mm after.
    steps = " ".join(f"{x(n - 0.5):.1f},{y(least_finger(n)):.1f} {x(n + 0.5):.1f},"
                     f"{y(least_finger(n)):.1f}" for n in range(1, 91))
    out.append(f'<polyline fill="none" stroke="#888" stroke-dasharray="4 3" points="{steps}"/>')
    for name, first, last, colour in MODES:
        pts = [(x(r["level"]), y(designed_mm(r))) for r in reports if first <= r["level"] <= last]
        if pts:
            out.append('<polyline fill="none" stroke="%s" stroke-width="2" points="%s"/>' %
                       (colour, " ".join(f"{a:.1f},{b:.1f}" for a, b in pts)))
            out += [f'<circle cx="{a:.1f}" cy="{b:.1f}" r="3" fill="{colour}"/>' for a, b in pts]
    out.append(f'<text x="{left}" y="{h - 6}">level</text>')
    out.append(f'<text x="{w - 20}" y="{top - 10}" text-anchor="end">finger window of the '
               'designed shot, mm on a phone 65 mm wide (log scale): flag red, green zone green, '
               'black ball black; dashed: the least a level must allow</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def tolerance_cells(t, moves):
    if not t:
        return ["–"] * 5
    return [f"{t['finger_mm']:.2f}", f"{t['aim_degrees']:.2f}", f"{t['reach_px']:.0f}",
            f"{t['power_points']:.1f}", str(t["release_frames"]) if moves else "–"]


def table(reports):
    lines = ["| level | idea | finger mm | aim ° | reach px | power | release | full power wins "
             "| largest luck | at display | best: finger mm | aim ° | power | release |",
             "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"]
    for r in reports:
        moves = "cycle_frames" in r
        d = r.get("designed", {})
        luck = r.get("luck", {})
        best = tolerance_cells(r.get("tolerance"), moves)
        full = "–" if "wins_at_full_power" not in d else "yes" if d["wins_at_full_power"] else "no"
        lines.append("| " + " | ".join(
            [str(r["level"]), idea(r["level"])] + tolerance_cells(d.get("tolerance"), moves) +
            [full, f"{luck.get('largest', 0):.3f}", f"{luck.get('at_display', 0):.0f}",
             best[0], best[1], best[3], best[4]]) + " |")
    return lines


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--threads", type=int)
    args.add_argument("--from", dest="source")
    opts = args.parse_args()
    seconds = None
    if opts.source:
        text = open(opts.source).read()
    else:
        cmd = [os.path.join(BIN, "flagshot-solve"), "--all", "--report"]
        if opts.threads:
            cmd += ["--threads", str(opts.threads)]
        start = time.monotonic()
        run = subprocess.run(cmd, capture_output=True, text=True)
        seconds = time.monotonic() - start
        text = run.stdout
        if run.returncode not in (0, 1):
            sys.exit(run.stderr)
    reports = [json.loads(line) for line in text.splitlines() if line.strip()]
    docs = os.path.join(ROOT, "docs")
    chart(reports, os.path.join(docs, "difficulty.svg"))
    shots = sum(r.get("luck", {}).get("shots", 0) for r in reports)
    searched = sum(r["tried"] for r in reports)
    lines = ["# The levels, as flagshot-solve measures them", "",
             "Made by `make levels` (`scripts/levels-report.py`, from `flagshot-solve --all "
             "--report`). For each level: its idea; around its designed shot (the level file's "
             "`shot`) the **finger window**, the unbroken run of winning touch points on the arc "
             "at the longest reach of a finger along the shot's line inside the touchable field "
             "(above the banner, off the slider), every pixel of that arc tried, as its length in "
             "mm on a phone whose 960 room px are 65 mm wide, and the same run in degrees; the "
             "reach; the unbroken runs of power (display points) and, where something moves, "
             "release frames that still win, each with the others held; whether the designed "
             "shot also wins with only the knob moved to full power; the **largest luck**: for "
             "each of full power and the powers 10 to 100, the share of blind shots in evenly "
             "spread directions (and, where something moves, at moments spread over every "
             "mover's cycle) that win, each known to within half a point (95%), and the power "
             "of the largest; and the tolerances around the most forgiving shot the search "
             "found.", ""]
    note = f"{shots:,} blind shots and {searched:,} shots of the search"
    if seconds is not None:
        note += f", {seconds:.0f} s here"
    lines += [f"This run: {note}.", "", "![finger window by level](difficulty.svg)", ""]
    lines += table(reports)
    bad = [r for r in reports if r["problems"]]
    lines += ["", "Every level is inside the limits." if not bad else
              "Levels outside the limits: " + ", ".join(str(r["level"]) for r in bad)]
    with open(os.path.join(docs, "levels.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote docs/levels.md and docs/difficulty.svg ({len(reports)} levels, {note})")


if __name__ == "__main__":
    main()
