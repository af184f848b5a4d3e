#!/usr/bin/env python3
"""Writes the crossword screen's outcome art: the mascot (SVG parts and its skeleton with every clip),
one decoration figure per decoration booster id, and the praise pictures of "Textures/words".

Run from the repository root: tools/art/make_outcome_art.py. The output is committed; running it again
gives the same files. Clip lengths here are what the game waits on."""
import colorsys
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
INK = "#22315a"

# --- files ---------------------------------------------------------------------------------------


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + "\n</svg>\n")


def skeleton(name, bones, parts, animations):
    lines = [f'{{"name": "{name}",', ' "bones": [' + ",\n           ".join(json.dumps(b) for b in bones) + "],",
             ' "parts": [' + ",\n           ".join(json.dumps(p) for p in parts) + "],",
             ' "animations": [\n   ' + ",\n   ".join(json.dumps(a) for a in animations) + "]}"]
    return "\n".join(lines) + "\n"


def clip(name, duration, *timelines):
    return {"name": name, "duration": duration, "bones": list(timelines)}


def keys(bone, ease="inOutSine", **lists):
    t = {"bone": bone, "ease": ease}
    t.update(lists)
    return t


# --- the mascot: a round puppy --------------------------------------------------------------------

FUR, CREAM, EAR, BLUSH = "#e9a55b", "#fff1dc", "#8a5534", "#f59a9a"

MASCOT_SVGS = {
    "tail": svg(44, 56, f'<path d="M22 52 C6 40 8 14 26 6 C34 3 40 10 34 16 C24 22 24 38 30 48 Z" fill="{FUR}" '
                        f'stroke="{EAR}" stroke-width="3"/>'),
    "body": svg(156, 136, f'<ellipse cx="78" cy="70" rx="74" ry="62" fill="{FUR}" stroke="{EAR}" stroke-width="4"/>'
                          f'<ellipse cx="78" cy="84" rx="44" ry="40" fill="{CREAM}"/>'),
    "leg": svg(58, 36, f'<ellipse cx="29" cy="18" rx="26" ry="15" fill="{FUR}" stroke="{EAR}" stroke-width="3"/>'
                       f'<path d="M20 26 L20 32 M29 27 L29 33 M38 26 L38 32" stroke="{EAR}" stroke-width="2.5" '
                       'stroke-linecap="round"/>'),
    "head": svg(170, 150,
                f'<ellipse cx="85" cy="76" rx="80" ry="70" fill="{FUR}" stroke="{EAR}" stroke-width="4"/>'
                f'<ellipse cx="85" cy="104" rx="42" ry="32" fill="{CREAM}"/>'
                f'<ellipse cx="85" cy="88" rx="13" ry="9" fill="{INK}"/>'
                f'<path d="M85 97 L85 106 M70 108 C78 116 92 116 100 108" fill="none" stroke="{INK}" '
                'stroke-width="4" stroke-linecap="round"/>'
                f'<ellipse cx="40" cy="96" rx="12" ry="7" fill="{BLUSH}" fill-opacity="0.7"/>'
                f'<ellipse cx="130" cy="96" rx="12" ry="7" fill="{BLUSH}" fill-opacity="0.7"/>'),
    "eyes": svg(96, 30, f'<ellipse cx="18" cy="15" rx="10" ry="13" fill="{INK}"/>'
                        f'<ellipse cx="78" cy="15" rx="10" ry="13" fill="{INK}"/>'
                        '<circle cx="21" cy="10" r="4" fill="#ffffff"/><circle cx="81" cy="10" r="4" fill="#ffffff"/>'),
    "ear": svg(54, 86, f'<path d="M27 4 C48 4 52 40 46 66 C42 82 12 82 8 66 C2 40 6 4 27 4 Z" fill="{EAR}" '
                       f'stroke="#5b3a29" stroke-width="3"/>'),
    "paw": svg(44, 44, f'<circle cx="22" cy="22" r="18" fill="{FUR}" stroke="{EAR}" stroke-width="3"/>'
                       f'<circle cx="22" cy="26" r="7" fill="{BLUSH}"/>'),
}

# The root sits below the skeleton's origin so that the figure is centred on its node.
MASCOT_BONES = [
    {"name": "root", "y": -120},
    {"name": "body", "parent": "root", "y": 70},
    {"name": "tail", "parent": "body", "x": -74, "y": -4},
    {"name": "leg_l", "parent": "body", "x": -42, "y": -58},
    {"name": "leg_r", "parent": "body", "x": 42, "y": -58},
    {"name": "arm_l", "parent": "body", "x": -60, "y": -6},
    {"name": "arm_r", "parent": "body", "x": 60, "y": -6},
    {"name": "head", "parent": "body", "y": 100},
    {"name": "eyes", "parent": "head", "y": 14},
    {"name": "ear_l", "parent": "head", "x": -66, "y": 34},
    {"name": "ear_r", "parent": "head", "x": 66, "y": 34},
]
S = "Spine/mascot/"
MASCOT_PARTS = [
    {"name": "tail", "bone": "tail", "sprite": S + "tail", "y": 20},
    {"name": "leg_l", "bone": "leg_l", "sprite": S + "leg"},
    {"name": "leg_r", "bone": "leg_r", "sprite": S + "leg"},
    {"name": "body", "bone": "body", "sprite": S + "body"},
    {"name": "head", "bone": "head", "sprite": S + "head"},
    {"name": "eyes", "bone": "eyes", "sprite": S + "eyes"},
    {"name": "ear_l", "bone": "ear_l", "sprite": S + "ear", "y": -32, "rotation": -12},
    {"name": "ear_r", "bone": "ear_r", "sprite": S + "ear", "y": -32, "rotation": 12, "scaleX": -1},
    {"name": "paw_l", "bone": "arm_l", "sprite": S + "paw", "y": -14},
    {"name": "paw_r", "bone": "arm_r", "sprite": S + "paw", "y": -14},
]


def blink(at, d):
    return keys("eyes", "linear", scale=[0, 1, 1, at, 1, 1, at + 0.06, 1, 0.1, at + 0.12, 1, 1, d, 1, 1])


def wag(d, n, amp=25):
    step = d / (2 * n)
    rot = []
    for i in range(2 * n + 1):
        rot += [round(step * i, 4), 0 if i in (0, 2 * n) else (amp if i % 2 else -amp)]
    return keys("tail", rotate=rot)


def hop(d, n, height):
    step = d / (2 * n)
    tr = []
    for i in range(2 * n + 1):
        tr += [round(step * i, 4), 0, height if i % 2 else 0]
    return keys("body", "outQuad", translate=tr)


def arms_up(d, angle, hold=0.25):
    a = min(hold, d / 3)
    return [keys("arm_l", "outBack", rotate=[0, 0, a, -angle, d - a, -angle, d, 0]),
            keys("arm_r", "outBack", rotate=[0, 0, a, angle, d - a, angle, d, 0])]


def mascot_clips():
    clips = [
        clip("idle", 2.0, keys("body", scale=[0, 1, 1, 1.0, 1.03, 0.97, 2.0, 1, 1]),
             keys("head", translate=[0, 0, 0, 1.0, 0, -3, 2.0, 0, 0]), blink(1.5, 2.0), wag(2.0, 2, 12)),
        clip("look", 1.6, keys("head", rotate=[0, 0, 0.35, 12, 0.75, 12, 1.15, -12, 1.6, 0]),
             keys("eyes", translate=[0, 0, 0, 0.35, -8, 0, 0.75, -8, 0, 1.15, 8, 0, 1.6, 0, 0])),
        clip("encourage", 1.2, keys("arm_r", "outBack", rotate=[0, 0, 0.25, 140, 0.5, 110, 0.75, 140, 1.2, 0]),
             keys("head", rotate=[0, 0, 0.3, -8, 0.9, -8, 1.2, 0]), wag(1.2, 3)),
        clip("good", 1.0, keys("head", translate=[0, 0, 0, 0.2, 0, -10, 0.4, 0, 0, 0.6, 0, -10, 0.8, 0, 0, 1.0, 0, 0]),
             *arms_up(1.0, 70), wag(1.0, 3)),
        clip("excited", 1.4, hop(1.4, 3, 34), *arms_up(1.4, 150, 0.2), wag(1.4, 4, 30),
             keys("ear_l", rotate=[0, 0, 0.35, -25, 0.7, 0, 1.05, -25, 1.4, 0]),
             keys("ear_r", rotate=[0, 0, 0.35, 25, 0.7, 0, 1.05, 25, 1.4, 0])),
        clip("disapoiting", 1.5, keys("head", rotate=[0, 0, 0.3, -10, 1.2, -10, 1.5, 0],
                                      translate=[0, 0, 0, 0.3, 0, -14, 1.2, 0, -14, 1.5, 0, 0]),
             keys("eyes", scale=[0, 1, 1, 0.3, 1, 0.45, 1.2, 1, 0.45, 1.5, 1, 1]),
             keys("ear_l", rotate=[0, 0, 0.3, 18, 1.2, 18, 1.5, 0]),
             keys("ear_r", rotate=[0, 0, 0.3, -18, 1.2, -18, 1.5, 0]),
             keys("tail", rotate=[0, 0, 0.3, 40, 1.2, 40, 1.5, 0])),
        clip("complete", 1.2, hop(1.2, 2, 40),
             keys("arm_l", rotate=[0, -150, 0.3, -120, 0.6, -150, 0.9, -120, 1.2, -150]),
             keys("arm_r", rotate=[0, 150, 0.3, 120, 0.6, 150, 0.9, 120, 1.2, 150]), wag(1.2, 4, 30)),
        clip("click1", 0.8, hop(0.8, 1, 46), keys("body", "linear", scale=[0, 1, 1, 0.1, 1.12, 0.86, 0.25, 0.94, 1.08,
                                                                           0.65, 0.94, 1.08, 0.8, 1, 1])),
        clip("click2", 0.8, keys("head", rotate=[0, 0, 0.2, 16, 0.5, 16, 0.8, 0]), wag(0.8, 4, 32), blink(0.3, 0.8)),
        clip("click3", 0.9, keys("ear_l", rotate=[0, 0, 0.15, -40, 0.3, 10, 0.45, -40, 0.6, 10, 0.9, 0]),
             keys("ear_r", rotate=[0, 0, 0.15, 40, 0.3, -10, 0.45, 40, 0.6, -10, 0.9, 0]),
             keys("arm_r", rotate=[0, 0, 0.3, 120, 0.6, 120, 0.9, 0])),
    ]
    # The decoration booster's clips: the mascot raises its paws to show the figure, holds it up,
    # lowers them, or throws it; each booster id prefixes the names.
    for n in range(1, 36):
        prefix = f"decor_{n:02d}"
        clips += [
            clip(prefix + "_appear", 1.0, hop(1.0, 1, 24), *arms_up(1.0, 100, 0.3)),
            clip(prefix + "_idle", 1.2, keys("arm_l", rotate=[0, -100, 0.6, -90, 1.2, -100]),
                 keys("arm_r", rotate=[0, 100, 0.6, 90, 1.2, 100]), wag(1.2, 2, 18)),
            clip(prefix + "_disappear", 0.6, keys("arm_l", rotate=[0, -100, 0.6, 0]),
                 keys("arm_r", rotate=[0, 100, 0.6, 0])),
            clip(prefix, 1.0, keys("arm_r", "outBack", rotate=[0, 0, 0.3, 60, 0.5, 160, 1.0, 0]),
                 keys("head", rotate=[0, 0, 0.5, 10, 1.0, 0]), wag(1.0, 3)),
        ]
    return clips


# --- decoration figures: a round songbird per chapter ---------------------------------------------


def bird_colour(n):
    r, g, b = colorsys.hls_to_rgb(((n - 1) * 0.61803) % 1.0, 0.62, 0.7)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def bird_svg(colour):
    return svg(64, 60, f'<ellipse cx="32" cy="32" rx="26" ry="24" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
                       f'<ellipse cx="32" cy="40" rx="15" ry="12" fill="#ffffff" fill-opacity="0.6"/>'
                       f'<circle cx="24" cy="26" r="4" fill="{INK}"/><circle cx="40" cy="26" r="4" fill="{INK}"/>'
                       '<path d="M28 33 L36 33 L32 39 Z" fill="#f7b52a"/>'
                       f'<path d="M26 8 C28 2 34 2 36 8" fill="none" stroke="{INK}" stroke-width="3" '
                       'stroke-linecap="round"/>')


WING_SVG = svg(30, 22, f'<path d="M2 11 C8 0 26 0 28 11 C22 20 8 20 2 11 Z" fill="#ffffff" stroke="{INK}" '
                       'stroke-width="2.5"/>')


def figure(booster):
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "wing_l", "parent": "body", "x": -26, "y": 2}, {"name": "wing_r", "parent": "body", "x": 26, "y": 2}]
    parts = [{"name": "wing_l", "bone": "wing_l", "sprite": "Spine/decor/wing", "x": -8},
             {"name": "wing_r", "bone": "wing_r", "sprite": "Spine/decor/wing", "x": 8, "scaleX": -1},
             {"name": "body", "bone": "body", "sprite": "Spine/decor/" + booster}]
    flap = lambda d, n, a: [keys("wing_l", "linear", rotate=sum(([round(d * i / (2 * n), 4), a if i % 2 else 0]
                                                                 for i in range(2 * n + 1)), [])),
                            keys("wing_r", "linear", rotate=sum(([round(d * i / (2 * n), 4), -a if i % 2 else 0]
                                                                 for i in range(2 * n + 1)), []))]
    clips = [
        clip("run", 0.4, *flap(0.4, 2, 45), keys("body", translate=[0, 0, 0, 0.2, 0, 6, 0.4, 0, 0])),
        clip("idle", 1.2, *flap(1.2, 1, 15), keys("body", scale=[0, 1, 1, 0.6, 1.05, 0.96, 1.2, 1, 1])),
        clip("butterfly_appear", 0.6, keys("body", "outBack", scale=[0, 0.1, 0.1, 0.6, 1, 1]), *flap(0.6, 2, 40)),
        clip("butterfly_disappear", 0.5, keys("body", "inBack", scale=[0, 1, 1, 0.5, 0.05, 0.05],
                                              translate=[0, 0, 0, 0.5, 0, 40]), *flap(0.5, 2, 50)),
    ]
    return skeleton(booster, bones, parts, clips)


# --- praise pictures: outlined capitals on a ribbon ------------------------------------------------

# Strokes on a 10 x 12 grid (y down), one path per stroke.
GLYPHS = {
    "A": ["M1 11 L5 1 L9 11", "M2.6 7 L7.4 7"],
    "C": ["M9 2.5 C7 0.5 1 0 1 6 C1 12 7 11.5 9 9.5"],
    "D": ["M2 1 L2 11 L5 11 C10 11 10 1 5 1 Z"],
    "E": ["M8.5 1 L2 1 L2 11 L8.5 11", "M2 6 L7 6"],
    "F": ["M8.5 1 L2 1 L2 11", "M2 6 L7 6"],
    "G": ["M9 2.5 C7 0.5 1 0 1 6 C1 12 9 12 9 7 L5.5 7"],
    "I": ["M5 1 L5 11", "M2.5 1 L7.5 1", "M2.5 11 L7.5 11"],
    "L": ["M2 1 L2 11 L8.5 11"],
    "M": ["M1 11 L1 1 L5 7 L9 1 L9 11"],
    "N": ["M1.5 11 L1.5 1 L8.5 11 L8.5 1"],
    "O": ["M5 1 C0 1 0 11 5 11 C10 11 10 1 5 1 Z"],
    "R": ["M2 11 L2 1 L6 1 C9.5 1 9.5 6 6 6 L2 6", "M5.5 6 L9 11"],
    "S": ["M8.5 2.5 C7 0.5 1.5 0.5 1.5 3.5 C1.5 6.5 8.5 5.5 8.5 8.5 C8.5 11.5 3 11.5 1.5 9.5"],
    "T": ["M5 1 L5 11", "M1 1 L9 1"],
    "X": ["M1.5 1 L8.5 11", "M8.5 1 L1.5 11"],
    "Z": ["M1.5 1 L8.5 1 L1.5 11 L8.5 11"],
    "!": ["M5 1 L5 7.5", "M5 10.6 L5 10.8"],
}

PRAISE = {"words_good": ("GOOD!", "#7fc8f8"), "words_nice": ("NICE!", "#8be0a4"), "words_great": ("GREAT!", "#ffb547"),
          "words_excellent": ("EXCELLENT!", "#ff8fa3"), "words_amazing": ("AMAZING!", "#c7a4ff"),
          "words_fantastic": ("FANTASTIC!", "#ffd35c")}


def praise_svg(text, colour):
    scale, advance = 5.2, 62
    width = advance * len(text) + 70
    height = 130
    under, over = [], []
    for i, ch in enumerate(text):
        x = 35 + i * advance + (2 if ch != "!" else -8)
        g = f'<g transform="translate({x} 33) scale({scale})">'
        under.append(g + "".join(f'<path d="{d}"/>' for d in GLYPHS[ch]) + "</g>")
        over.append(g + "".join(f'<path d="{d}"/>' for d in GLYPHS[ch]) + "</g>")
    ribbon = (f'<path d="M8 30 L{width - 8} 30 L{width - 24} 65 L{width - 8} 100 L8 100 L24 65 Z" fill="{colour}" '
              f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    body = (ribbon
            + f'<g fill="none" stroke="{INK}" stroke-width="{3.4}" stroke-linecap="round" stroke-linejoin="round">'
            + "".join(under) + "</g>"
            + '<g fill="none" stroke="#ffffff" stroke-width="1.7" stroke-linecap="round" stroke-linejoin="round">'
            + "".join(over) + "</g>")
    return svg(width, height, body)


def main():
    for name, text in MASCOT_SVGS.items():
        write(f"Spine/mascot/{name}.svg", text)
    write("Spine/mascot.json", skeleton("mascot", MASCOT_BONES, MASCOT_PARTS, mascot_clips()))
    write("Spine/decor/wing.svg", WING_SVG)
    for n in range(1, 36):
        booster = f"decor_{n:02d}"
        write(f"Spine/decor/{booster}.svg", bird_svg(bird_colour(n)))
        write(f"Spine/{booster}.json", figure(booster))
    for name, (text, colour) in PRAISE.items():
        write(f"Textures/words/{name}.svg", praise_svg(text, colour))


if __name__ == "__main__":
    main()
