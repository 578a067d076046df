"""Writes the table (Markdown) and the plot (SVG) of bench/peer/run's results.

usage: report.py RESULTS.tsv RUNS.tsv RENDERERS.log HEADLESS.txt SETTINGS.txt OUT.md OUT.svg
"""

import math
import os
import statistics
import platform
import sys
from datetime import date

READING_MARK = "<!-- reading: kept by report.py from run to run -->"

SERIES = [
    ("engine", "this engine", "#b7282e"),
    ("floor", "raw SDL floor", "#7a7a7a"),
    ("peer", "LÖVE 11.4", "#2a5d8f"),
]


def read_results(path):
    with open(path, encoding="utf-8") as f:
        header = f.readline().split()
        rows = []
        for line in f:
            if line.strip():
                values = line.split()
                rows.append({k: float(v) for k, v in zip(header, values)})
    return rows


def read_medians(path):
    """The median frame rate of each side at each count, from every run."""
    runs = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            f.readline()
            for line in f:
                values = line.split()
                if len(values) >= 4:
                    runs.setdefault((float(values[0]), values[2]), []).append(float(values[3]))
    return {key: statistics.median(v) for key, v in runs.items()}


def cpu_name():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def table(rows, medians, renderers, headless, settings):
    out = [
        "# Frame cost beside a peer engine",
        "",
        "The scene of `bench/frame_cost.cpp` (images of 40 x 40 units from 8 pictures, in 8",
        "groups, each image rotating, tinted and fading, the groups turning, and 200 texts) in a",
        "real 1170 x 2532 window (the tall-phone profile) with the accelerated renderer, beside",
        "the same scene written for LÖVE 11.4 (`bench/peer/main.lua`: the same pictures, counts,",
        "poses and texts) and the raw SDL floor (the same quads sent straight to",
        "`SDL_RenderGeometry`). Frames run back to back, without vertical sync, all three with",
        "the same rasteriser threads and on the same cores; each figure is the best of the",
        "rounds, taken in turn (in brackets: the median). Made by `bench/peer/run` under Xvfb",
        "with Mesa's OpenGL.",
        "",
        f"Measured {date.today().isoformat()} on {cpu_name()}, {os.cpu_count()} cores, shared",
        "with other work; renderers: " + ", ".join(sorted(set(renderers))) + ".",
        "",
        "```",
        *settings,
        "```",
        "",
        "| sprites | this engine (fps) | raw SDL floor (fps) | LÖVE 11.4 (fps) | engine / LÖVE |",
        "|---:|---:|---:|---:|---:|",
    ]
    def fps(r, side):
        median = medians.get((r["count"], side))
        return f"{r[side]:.1f}" + (f" ({median:.1f})" if median is not None else "")

    for r in rows:
        out.append(
            f"| {int(r['count']):,} | {fps(r, 'engine')} | {fps(r, 'floor')} | {fps(r, 'peer')} "
            f"| {r['engine'] / r['peer']:.2f} |"
        )
    out += [
        "",
        "Processor time per frame (ms, every thread of the process, the rasteriser's too; the",
        "least of the rounds), which the load of other work moves less than the frame rate:",
        "",
        "| sprites | this engine | raw SDL floor | LÖVE 11.4 | LÖVE / engine |",
        "|---:|---:|---:|---:|---:|",
    ]
    for r in rows:
        out.append(
            f"| {int(r['count']):,} | {r['engine_cpu']:.2f} | {r['floor_cpu']:.2f} "
            f"| {r['peer_cpu']:.2f} | {r['peer_cpu'] / r['engine_cpu']:.2f} |"
        )
    out += ["", "![frames per second by sprite count](frame-cost-peer.png)", ""]
    if headless:
        out += [
            "The engine's own cost before rasterising (`bench_frame_cost` headless, 2,000",
            "images and 200 texts, rasterising clipped away, beside the floor's loop):",
            "",
            "```",
            *headless,
            "```",
            "",
        ]
    return "\n".join(out)


def svg(rows):
    w, h = 900, 560
    left, right, top, bottom = 90, 200, 50, 70
    pw, ph = w - left - right, h - top - bottom
    counts = [r["count"] for r in rows]
    xmin, xmax = math.log2(min(counts)), math.log2(max(counts))
    ymax = max(max(r[k] for k, _, _ in SERIES) for r in rows)
    step = 10 ** math.floor(math.log10(ymax / 5)) if ymax > 0 else 1
    for m in (1, 2, 5, 10):
        if ymax / (step * m) <= 8:
            step *= m
            break
    ytop = step * math.ceil(ymax / step)

    def px(c):
        return left + (math.log2(c) - xmin) / (xmax - xmin or 1) * pw

    def py(v):
        return top + ph - v / ytop * ph

    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'font-family="DejaVu Sans, sans-serif" font-size="14">',
        f'<rect width="{w}" height="{h}" fill="#f6f1e4"/>',
        f'<text x="{left}" y="30" font-size="18" fill="#222">Frames per second by sprite count '
        f"(1170 x 2532 window, Mesa OpenGL)</text>",
    ]
    v = 0.0
    while v <= ytop + 1e-9:
        y = py(v)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + pw}" y2="{y:.1f}" '
                     f'stroke="#d8cfb8"/>')
        parts.append(f'<text x="{left - 10}" y="{y + 5:.1f}" text-anchor="end" fill="#444">'
                     f"{v:g}</text>")
        v += step
    for c in counts:
        x = px(c)
        parts.append(f'<line x1="{x:.1f}" y1="{top + ph}" x2="{x:.1f}" y2="{top + ph + 6}" '
                     f'stroke="#444"/>')
        parts.append(f'<text x="{x:.1f}" y="{top + ph + 24}" text-anchor="middle" '
                     f'fill="#444">{int(c):,}</text>')
    parts.append(f'<line x1="{left}" y1="{top + ph}" x2="{left + pw}" y2="{top + ph}" '
                 f'stroke="#444"/>')
    parts.append(f'<line x1="{left}" y1="{top}" x2="{left}" y2="{top + ph}" stroke="#444"/>')
    parts.append(f'<text x="{left + pw / 2}" y="{h - 20}" text-anchor="middle" fill="#222">'
                 f"sprites (log scale)</text>")
    parts.append(f'<text x="24" y="{top + ph / 2}" text-anchor="middle" fill="#222" '
                 f'transform="rotate(-90 24 {top + ph / 2})">frames per second</text>')
    for i, (key, label, colour) in enumerate(SERIES):
        points = " ".join(f"{px(r['count']):.1f},{py(r[key]):.1f}" for r in rows)
        parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                     f'stroke-width="3"/>')
        for r in rows:
            parts.append(f'<circle cx="{px(r["count"]):.1f}" cy="{py(r[key]):.1f}" r="4.5" '
                         f'fill="{colour}"/>')
        ly = top + 20 + i * 26
        parts.append(f'<line x1="{left + pw + 20}" y1="{ly}" x2="{left + pw + 50}" y2="{ly}" '
                     f'stroke="{colour}" stroke-width="3"/>')
        parts.append(f'<text x="{left + pw + 58}" y="{ly + 5}" fill="#222">{label}</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    results, runs, renderers_log, headless_txt, settings_txt, out_md, out_svg = sys.argv[1:8]
    rows = read_results(results)
    medians = read_medians(runs)
    with open(renderers_log, encoding="utf-8") as f:
        renderers = [line.split(":", 1)[1].strip() for line in f if ":" in line]
    headless = []
    if os.path.exists(headless_txt):
        with open(headless_txt, encoding="utf-8") as f:
            headless = [line.rstrip() for line in f if "unrasterised" in line]
    settings = []
    if os.path.exists(settings_txt):
        with open(settings_txt, encoding="utf-8") as f:
            settings = [line.rstrip() for line in f if line.strip()]
    # The reading of the figures, written by hand below the marker, is kept from run to run.
    reading = ""
    if os.path.exists(out_md):
        with open(out_md, encoding="utf-8") as f:
            old = f.read()
        if READING_MARK in old:
            reading = old[old.index(READING_MARK):]
    with open(out_md, "w", encoding="utf-8") as f:
        f.write(table(rows, medians, renderers, headless, settings))
        f.write("\n" + (reading or READING_MARK + "\n"))
    with open(out_svg, "w", encoding="utf-8") as f:
        f.write(svg(rows))


if __name__ == "__main__":
    main()
