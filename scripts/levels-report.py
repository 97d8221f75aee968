#!/usr/bin/env python3
"""Runs flagshot-solve --all and writes the levels' report and difficulty chart under docs/.

docs/levels.md: every level's idea, window, tolerances and blast share, and how long the search
took; docs/difficulty.svg: the window (the share of the search grid that wins) by level, on a log
scale, one colour a mode. Usage: scripts/levels-report.py [--threads N] [--from FILE]
(--from reads the solver's JSON lines from a file instead of running it)."""
import argparse
import json
import math
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "default", "bin")


def idea(level):
    with open(os.path.join(ROOT, "levels", f"level{level}.tmj")) as f:
        for p in json.load(f).get("properties", []):
            if p["name"] == "idea":
                return p["value"]
    return ""


def mode(level):
    return "flag" if level <= 45 else "zone" if level <= 70 else "black ball"


def chart(reports, path):
    w, h, left, bottom, top = 960, 360, 60, 40, 20
    lo, hi = math.log10(0.002), math.log10(0.2)
    colours = {"flag": "#E53935", "zone": "#43A047", "black ball": "#1B1B1B"}
    x = lambda n: left + (n - 1) * (w - left - 20) / 89
    y = lambda v: top + (hi - math.log10(max(v, 10 ** lo))) * (h - top - bottom) / (hi - lo)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{w}" height="{h}" fill="#F7F4EC"/>']
    for v in (0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2):
        out.append(f'<line x1="{left}" x2="{w - 20}" y1="{y(v):.1f}" y2="{y(v):.1f}" '
                   f'stroke="#ccc"/><text x="{left - 6}" y="{y(v) + 4:.1f}" '
                   f'text-anchor="end">{v:g}</text>')
    for n in (1, 10, 20, 30, 40, 46, 50, 60, 71, 80, 90):
        out.append(f'<text x="{x(n):.1f}" y="{h - bottom + 16}" text-anchor="middle">{n}</text>')
    for m, c in colours.items():
        pts = [(x(r["level"]), y(r["window"])) for r in reports if mode(r["level"]) == m]
        if pts:
            out.append('<polyline fill="none" stroke="%s" stroke-width="2" points="%s"/>' %
                       (c, " ".join(f"{a:.1f},{b:.1f}" for a, b in pts)))
            out += [f'<circle cx="{a:.1f}" cy="{b:.1f}" r="3" fill="{c}"/>' for a, b in pts]
    out.append(f'<text x="{left}" y="{h - 6}">level</text>')
    out.append(f'<text x="{w - 20}" y="{top - 6}" text-anchor="end">window (share of the search '
               'that wins, log scale): flag red, green zone green, black ball black</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--threads", type=int)
    args.add_argument("--from", dest="source")
    opts = args.parse_args()
    seconds = None
    if opts.source:
        text = open(opts.source).read()
    else:
        cmd = [os.path.join(BIN, "flagshot-solve"), "--all"]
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
    lines = ["# The levels, as flagshot-solve measures them", "",
             "Made by `scripts/levels-report.py` from `flagshot-solve --all`. For each level: its "
             "idea, the window (the share of the solver's search grid of knob heights, aim "
             "directions and, where something moves, release frames, that wins), the tolerances "
             "around its most forgiving winning shot (the widest run of aim in degrees, of power "
             "in display points and of release frames that still win, each with the others held) "
             "and the blast share (the share of full-power shots in 360 directions a degree apart "
             "that win, on moving levels released at moments spread over one cycle).", ""]
    if seconds is not None:
        lines += [f"The search of all {len(reports)} levels took {seconds:.0f} s here.", ""]
    lines += ["![difficulty by level](difficulty.svg)", "",
              "| level | idea | window | aim ° | power | release frames | blast share |",
              "| --- | --- | --- | --- | --- | --- | --- |"]
    for r in reports:
        t = r["tolerance"]
        rel = str(t.get("release_frames", "")) or "–"
        lines.append(f"| {r['level']} | {idea(r['level'])} | {r['window']:.4f} | "
                     f"{t['aim_degrees']:.2f} | {t['power_points']:.1f} | {rel} | "
                     f"{r.get('blast_share', 0):.3f} |")
    bad = [r for r in reports if r["problems"]]
    lines += ["", "Every level is inside the tolerances and the blast share." if not bad else
              "Levels outside the limits: " + ", ".join(str(r["level"]) for r in bad)]
    with open(os.path.join(docs, "levels.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote docs/levels.md and docs/difficulty.svg ({len(reports)} levels)")


if __name__ == "__main__":
    main()
