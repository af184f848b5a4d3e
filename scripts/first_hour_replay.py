#!/usr/bin/env python3
"""Replays the first-hour scenario's taps in the game's window (see check_first_hour_window.sh).

Each tap waits as long as the scenario waited before it. A letter tap ("letter_<level>_<c>") cannot reuse
the scenario's point, because the grid's order is drawn at random in every run: its tile is cut from the
scenario's screenshot of that level and looked for among the grid's places in the window, where the
tile that looks most like it is tapped. Needs xdotool and imagemagick.
  first_hour_replay.py TAPS SHOTS LEVELS OUT WIDTH HEIGHT RELAUNCH_CMD
"""
import json
import os
import re
import subprocess
import sys
import time

taps_path, shots_dir, levels_path, out_dir, width, height, relaunch = sys.argv[1:8]
width, height = int(width), int(height)
scale = min(width / 1080, height / 1920)
ox, oy = (width - 1080 * scale) / 2, (height - 1920 * scale) / 2
levels = json.load(open(levels_path))
TILE = 80  # the glyph's square inside a tile: the border all tiles share would outweigh the letter


def window_point(x, y_from_top):
    return int(ox + x * scale), int(oy + y_from_top * scale)


def grid_places(level):
    """The grid's tile centres in design pixels from the top left, as the spelling screen lays them out."""
    n = len(levels[str(level)]["allchars"])
    rows = 1 if n < 5 else (2 if n <= 10 else 3)
    per_row = (n + rows - 1) // rows
    fit = min(1.0, 980 / (per_row * 156), 560 / (rows * 156))
    w = 156 * fit
    places, left = [], n
    for k in range(rows):
        m = min(per_row, left)
        left -= m
        for i in range(m):
            places.append((540 + w * (i + 0.5 - m / 2), 1190 - w * ((rows - 1) / 2 - k)))
    return places


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


def shot(path):
    run("import", "-window", "root", path)


def crop(src, x, y, size, dst, resize=None):
    args = ["convert", src, "-crop", f"{int(size)}x{int(size)}+{int(x - size / 2)}+{int(y - size / 2)}", "+repage"]
    if resize:
        args += ["-resize", f"{int(resize)}x{int(resize)}!"]
    run(*args, "-colorspace", "Gray", dst)


def difference(a, b):
    r = run("compare", "-metric", "RMSE", a, b, "null:")
    m = re.search(r"\(([0-9.e+-]+)\)", r.stderr)
    return float(m.group(1)) if m else 1.0


# The scenario's screenshots of each level, before its first letter: "first_hour_<n>_level_<L>.png".
level_shots = {}
for name in os.listdir(shots_dir):
    m = re.match(r"first_hour_\d+_level_(\d+)\.png$", name)
    if m:
        level_shots[int(m.group(1))] = os.path.join(shots_dir, name)

prev = 0.0
step = 0
used = {}
for line in open(taps_path):
    name, x, y, t = line.split()
    x, y, t = float(x), float(y), float(t)
    if name == "restart":
        time.sleep(2)
        subprocess.run(["bash", "-c", relaunch])
        prev = 0.0
        continue
    time.sleep(max(0.0, t - prev) * 1.2 + 0.3)
    prev = t
    step += 1
    now = os.path.join(out_dir, f"{step:03d}_{name}.png")
    shot(now)
    if name == "key_Escape":
        run("xdotool", "key", "Escape")
        continue
    design = (x, 1920 - y)
    letter = re.match(r"letter_(\d+)_(.)$", name)
    if letter and int(letter.group(1)) in level_shots:
        level = int(letter.group(1))
        template = os.path.join(out_dir, "template.png")
        crop(level_shots[level], design[0], design[1], TILE, template, resize=TILE * scale)
        taken = used.setdefault(level, set())
        best = None
        for i, (px, py) in enumerate(grid_places(level)):
            if i in taken:
                continue
            wx, wy = window_point(px, py)
            candidate = os.path.join(out_dir, "candidate.png")
            crop(now, wx, wy, TILE * scale, candidate)
            d = difference(template, candidate)
            if best is None or d < best[0]:
                best = (d, i, px, py)
        if best:
            taken.add(best[1])
            design = (best[2], best[3])
    wx, wy = window_point(*design)
    run("xdotool", "mousemove", str(wx), str(wy), "click", "1")
print(f"{step} taps replayed")
