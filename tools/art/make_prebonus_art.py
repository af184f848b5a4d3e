#!/usr/bin/env python3
"""Writes the art of the level-start bonus words: the bird that flies along a word dropping coins (its
wings and tail as a skeleton with the clips "appear", "idle" and "disappear", three body colours the
bird picks from), the lightning that strikes a word's first cell and the water blast it leaves.

Run from the repository root: tools/art/make_prebonus_art.py. The output is committed; running it
again gives the same files. The bird faces up (+y): the game turns it along the word it flies over.
Clip lengths here are what the game waits on."""
import json
import os

from make_outcome_art import ROOT, clip, keys, svg, write

P = json.load(open(os.path.join(ROOT, "UI", "palette.json")))
INK = P["navy"]
BIRD = "Spine/pre_bonus_bird/"
BODY_COLOURS = {"body_1": ("#f4f7ff", "#9fb3d9"), "body_2": (P["gold_light"], P["gold_shade"]),
                "body_3": ("#ffc7d6", "#d9768f")}


# --- the bird, seen from above, head up ------------------------------------------------------------

def body_svg(fill, edge):
    return svg(64, 96, f'<ellipse cx="32" cy="58" rx="22" ry="32" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
                       f'<circle cx="32" cy="26" r="17" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
                       f'<path d="M26 12 L32 2 L38 12 Z" fill="{P["orange_top"]}" stroke="{P["orange_shade"]}" '
                       'stroke-width="1.5" stroke-linejoin="round"/>'
                       f'<circle cx="25" cy="22" r="3.5" fill="{INK}"/><circle cx="39" cy="22" r="3.5" fill="{INK}"/>'
                       f'<ellipse cx="32" cy="62" rx="12" ry="18" fill="#ffffff" fill-opacity="0.45"/>')


WING = svg(88, 44, f'<path d="M4 24 C20 4 60 0 86 10 C70 18 70 26 84 32 C60 44 24 42 4 24 Z" fill="#ffffff" '
                   f'stroke="#9fb3d9" stroke-width="3"/>'
                   '<path d="M30 20 C46 16 60 16 72 20 M28 28 C44 26 58 28 70 32" fill="none" stroke="#c9d5ec" '
                   'stroke-width="2.5" stroke-linecap="round"/>')
TAIL = svg(48, 40, f'<path d="M24 2 C34 10 46 26 44 38 C36 32 30 30 24 36 C18 30 12 32 4 38 C2 26 14 10 24 2 Z" '
                   'fill="#ffffff" stroke="#9fb3d9" stroke-width="3"/>')

BONES = [{"name": "root"}, {"name": "body", "parent": "root"},
         {"name": "wing_l", "parent": "body", "x": -14, "y": 8}, {"name": "wing_r", "parent": "body", "x": 14, "y": 8},
         {"name": "tail", "parent": "body", "y": -44}]
# The body itself is an image on the bird's node that follows the bone "body" (the bird picks its colour).
PARTS = [{"name": "tail", "bone": "tail", "sprite": BIRD + "tail", "y": -14},
         {"name": "wing_l", "bone": "wing_l", "sprite": BIRD + "wing", "x": -40, "scaleX": -1},
         {"name": "wing_r", "bone": "wing_r", "sprite": BIRD + "wing", "x": 40}]


def flap(d, n, up, down=0, ease="inOutSine"):
    """n beats over d seconds: the wings swing between `down` and `up` degrees (mirrored on the left)."""
    times = [round(d * i / (2 * n), 4) for i in range(2 * n + 1)]
    right = sum(([t, up if i % 2 else down] for i, t in enumerate(times)), [])
    left = sum(([t, -(up if i % 2 else down)] for i, t in enumerate(times)), [])
    return [keys("wing_l", ease, rotate=left), keys("wing_r", ease, rotate=right)]


def bird_clips():
    return [
        # Drops in from above the cell with its wings unfolding.
        clip("appear", 0.5, keys("body", "outBack", translate=[0, 0, 60, 0.5, 0, 0]),
             keys("wing_l", "outBack", scale=[0, 0.2, 0.2, 0.35, 1, 1], rotate=[0, 40, 0.25, -30, 0.5, 0]),
             keys("wing_r", "outBack", scale=[0, 0.2, 0.2, 0.35, 1, 1], rotate=[0, -40, 0.25, 30, 0.5, 0])),
        # Hovers over the cell.
        clip("idle", 0.8, *flap(0.8, 2, 24, -6), keys("body", translate=[0, 0, 0, 0.4, 0, 5, 0.8, 0, 0]),
             keys("tail", rotate=[0, -6, 0.4, 6, 0.8, -6])),
        # Beats hard and flies off along the word.
        clip("disappear", 1.0, *flap(1.0, 5, 34, -14, "linear"),
             keys("body", "linear", scale=[0, 1, 1, 0.7, 1.05, 1.05, 1.0, 0.85, 0.85]),
             keys("tail", rotate=[0, 8, 0.25, -8, 0.5, 8, 0.75, -8, 1.0, 0])),
    ]


def skeleton():
    return ('{"name": "pre_bonus_bird",\n "bones": [' + ",\n           ".join(json.dumps(b) for b in BONES) + "],\n"
            ' "parts": [' + ",\n           ".join(json.dumps(p) for p in PARTS) + "],\n"
            ' "animations": [\n   ' + ",\n   ".join(json.dumps(a) for a in bird_clips()) + "]}\n")


# --- the lightning and the water blast -------------------------------------------------------------

LIGHTNING = svg(96, 150, f'<path d="M58 4 L18 80 L44 80 L30 146 L80 60 L52 60 L70 4 Z" fill="{P["gold_light"]}" '
                         f'stroke="{P["gold_shade"]}" stroke-width="4" stroke-linejoin="round"/>'
                         '<path d="M56 14 L30 70 L50 70" fill="none" stroke="#ffffff" stroke-width="5" '
                         'stroke-linecap="round" stroke-linejoin="round"/>')
GLOW = svg(160, 160, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff6c4" stop-opacity="0.9"/>'
                     '<stop offset="1" stop-color="#ffe07a" stop-opacity="0"/></radialGradient></defs>'
                     '<circle cx="80" cy="80" r="78" fill="url(#g)"/>')


def water_blast():
    drops = "".join(
        f'<ellipse cx="{100 + 70 * c:.1f}" cy="{100 + 70 * s:.1f}" rx="9" ry="14" fill="{P["blue_top"]}" '
        f'transform="rotate({a} {100 + 70 * c:.1f} {100 + 70 * s:.1f})"/>'
        for a, c, s in ((0, 0, -1), (45, 0.707, -0.707), (90, 1, 0), (135, 0.707, 0.707), (180, 0, 1),
                        (225, -0.707, 0.707), (270, -1, 0), (315, -0.707, -0.707)))
    return svg(200, 200, f'<circle cx="100" cy="100" r="52" fill="none" stroke="{P["blue_top"]}" stroke-width="10" '
                         'stroke-opacity="0.85"/>'
                         '<circle cx="100" cy="100" r="30" fill="#ffffff" fill-opacity="0.55"/>' + drops)


def main():
    for name, (fill, edge) in BODY_COLOURS.items():
        write(BIRD + name + ".svg", body_svg(fill, edge))
    write(BIRD + "wing.svg", WING)
    write(BIRD + "tail.svg", TAIL)
    write("Spine/pre_bonus_bird.json", skeleton())
    write("Sprites/Game/prebonus_lightning.svg", LIGHTNING)
    write("Sprites/Game/prebonus_glow.svg", GLOW)
    write("Sprites/Game/prebonus_water_blast.svg", water_blast())


if __name__ == "__main__":
    main()
