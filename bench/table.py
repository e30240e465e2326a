#!/usr/bin/env python3
"""Prints bench/run's table: every figure beside its target."""
import argparse
import json
import statistics


def read_lines(path):
    try:
        with open(path) as f:
            return [json.loads(line) for line in f if line.startswith("{")]
    except FileNotFoundError:
        return []


def simulation(path):
    """Median real time per benchmark (microseconds or milliseconds as reported) and counters."""
    try:
        with open(path) as f:
            data = json.load(f)
    except (FileNotFoundError, json.JSONDecodeError):
        return {}
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        name = b["run_name"].split("/iterations")[0].split("/manual_time")[0]
        runs.setdefault(name, []).append(b)
    out = {}
    for name, bs in runs.items():
        out[name] = {
            "time": statistics.median(b["real_time"] for b in bs),
            "unit": bs[0]["time_unit"],
            "allocs": statistics.median(b.get("allocs/frame", 0) for b in bs),
            "bytes": statistics.median(b.get("bytes/frame", 0) for b in bs),
        }
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--simulation")
    ap.add_argument("--design")
    ap.add_argument("--process")
    ap.add_argument("--frames")
    ap.add_argument("--machine", default="")
    a = ap.parse_args()

    sim = simulation(a.simulation)
    proc = {p["case"]: p for p in read_lines(a.process)}
    frames = {}
    for f in read_lines(a.frames):
        frames.setdefault(f["case"], []).append(f)

    def frame(case, key):
        values = [r[key] for r in frames.get(case, []) if key in r]
        return statistics.median(values) if values else None

    rows = []

    def row(figure, value, target="", met=None):
        mark = "" if met is None else ("yes" if met else "NO")
        rows.append((figure, value, target, mark))

    def fps_row(case, target_fps=None, p95_limit=None):
        median, p95 = frame(case, "median_ms"), frame(case, "p95_ms")
        if median is None:
            row(case, "not run")
            return
        fps = 1000 / median
        target, met = "", None
        if target_fps:
            target, met = f">= {target_fps} fps", fps >= target_fps
        if p95_limit:
            target += f", p95 < {p95_limit} ms"
            met = met and p95 < p95_limit
        row(f"frame: {case}", f"{median:.2f} ms median ({fps:.1f} fps), p95 {p95:.2f} ms", target, met)
        cpu, held = frame(case, "cpu_ms"), frame(case, "ride_rss_mb")
        row(f"  per frame", f"{frame(case, 'triangles'):.0f} triangles, {frame(case, 'draw_calls'):.0f} draw calls"
            + (f", {cpu:.1f} ms of CPU (all threads)" if cpu is not None else "")
            + (f", {held:.0f} MB held" if held is not None else ""))

    fps_row("widowmaker, 2 cores", 60, 25)
    fps_row("widowmaker, all cores", 200)
    fps_row("widowmaker, draw distance 9000, 2 cores", 30)
    fps_row("nightshift (night), 2 cores")
    fps_row("main menu, 2 cores")
    fps_row("empty frame, 2 cores")
    fps_row("empty frame, all cores")
    heavy, floor = frame("widowmaker, 2 cores", "median_ms"), frame("empty frame, 2 cores", "median_ms")
    if heavy and floor:
        row("frame / empty frame, 2 cores", f"{heavy / floor:.1f} x", "<= 3 x", heavy / floor <= 3)

    s = sim.get("sim/frame/widowmaker")
    if s:
        row("simulation: widowmaker run frame (headless)", f"{s['time']:.1f} us", "<= 100 us", s["time"] <= 100)
        row("allocations per run frame (after 1 s)", f"{s['allocs']:.1f} ({s['bytes'] / 1024:.1f} KiB)", "0",
            s["allocs"] == 0)
    s = sim.get("sim/frame/nightshift")
    if s:
        row("simulation: nightshift run frame", f"{s['time']:.1f} us")
    for name, s in sim.items():
        if name.startswith("sim/group/"):
            row(f"  group {name.split('/')[-1]}", f"{s['time']:.1f} us")
    for name, s in sim.items():
        if name.startswith("load/"):
            ms = s["time"] if s["unit"] == "ms" else s["time"] / 1000
            target = "<= 250 ms" if "widowmaker" in name else ""
            row(f"LoadLevel {name[5:]}", f"{ms:.1f} ms", target, ms <= 250 if target else None)

    for name, s in simulation(a.design).items():
        ms = s["time"] if s["unit"] == "ms" else s["time"] / 1000
        if name.startswith("design+write/"):
            row(f"new course from a seed, {name.split('/')[-1]}, designed and written, 1 core", f"{ms:.0f} ms",
                "< 1000 ms", ms < 1000)

    for case, target in (("menu headless", 0.5), ("menu window", 0.5)):
        p = proc.get(case)
        if p:
            row(f"start-up to first main-menu frame, {case[5:]}, 2 cores",
                f"{p['seconds']:.2f} s ({p['loading_screens']} loading screens)", f"<= {target} s",
                p["seconds"] <= target and p["loading_screens"] == 11)
    for case in ("level widowmaker.lvl headless", "level widowmaker.lvl window"):
        p = proc.get(case)
        if p:
            row(f"start-up to first run frame (--level widowmaker), {case.split()[-1]}", f"{p['seconds']:.2f} s")
    p = proc.get("menu window")
    if p:
        row("peak resident memory, main menu (window)", f"{p['peak_rss_mb']:.0f} MB")
    p = proc.get("ride widowmaker.lvl window")
    if p:
        row("peak resident memory, widowmaker ride (window)", f"{p['peak_rss_mb']:.0f} MB", "<= 150 MB",
            p["peak_rss_mb"] <= 150)
    p = proc.get("build")
    if p:
        row("clean build + data generation, 2 cores", f"{p['seconds']:.0f} s", "<= 180 s", p["seconds"] <= 180)

    widths = [max(len(r[i]) for r in rows + [("Figure", "Measured", "Target", "Met")]) for i in range(4)]
    if a.machine:
        print(f"Machine: {a.machine}")
    header = ("Figure", "Measured", "Target", "Met")
    print(" | ".join(h.ljust(w) for h, w in zip(header, widths)))
    print("-+-".join("-" * w for w in widths))
    for r in rows:
        print(" | ".join(c.ljust(w) for c, w in zip(r, widths)))


if __name__ == "__main__":
    main()
