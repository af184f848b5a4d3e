#!/usr/bin/env python3
"""Writes the crossword screen's booster art as SVG: the small booster icons the booster table names
("Icon/booster_<id>"), the hint's flying spark, the multi hint's seed, the point hint's cell marker and
the beginner-pack gift. Colours come from resources/UI/palette.json.
Run from the repository root: python3 tools/art/make_booster_art.py"""
import json
from pathlib import Path

P = json.loads(Path("resources/UI/palette.json").read_text())
ICON = Path("resources/Icon")
GAME = Path("resources/Sprites/Game")
SW = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def disc(hue, body):
    """A 112 x 112 icon: a coloured disc with a lighter top and the drawing on it."""
    top, bottom, shade = P[hue + "_top"], P[hue + "_bottom"], P[hue + "_shade"]
    return svg(112, 112, f'<circle cx="56" cy="60" r="50" fill="{shade}"/><circle cx="56" cy="56" r="50" fill="url(#d)"/>'
                         f'<ellipse cx="56" cy="34" rx="34" ry="16" fill="{P["white"]}" fill-opacity="0.18"/>{body}',
               f'<linearGradient id="d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
               f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def star(cx, cy, r, fill, stroke, sw):
    import math
    pts = " ".join(f"{cx + (r if i % 2 == 0 else r * 0.45) * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},"
                   f"{cy + (r if i % 2 == 0 else r * 0.45) * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}"
                   for i in range(10))
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def icons():
    c, n, g = P["cream"], P["navy"], P["gold_light"]
    return {
        # A bulb: the random hint lights one cell.
        "booster_random_hint": disc("orange", f'<circle cx="56" cy="48" r="22" fill="{g}" stroke="{c}" stroke-width="6"/>'
                                              f'<rect x="45" y="70" width="22" height="14" rx="5" fill="{c}"/>'
                                              f'<path d="M56,36 V50 M50,44 H62" {SW} stroke="{P["orange_shade"]}" stroke-width="5"/>'),
        # A target: the point hint lets the player choose the cell.
        "booster_designated_hint": disc("red", f'<circle cx="56" cy="56" r="28" fill="none" stroke="{c}" stroke-width="7"/>'
                                               f'<circle cx="56" cy="56" r="12" fill="{g}" stroke="{c}" stroke-width="5"/>'
                                               f'<path d="M56,16 V30 M56,82 V96 M16,56 H30 M82,56 H96" {SW} stroke="{c}" stroke-width="7"/>'),
        # Seeds in the wind: the multi hint sends several at once.
        "booster_multi_hint": disc("blue", "".join(
            f'<path d="M{x},{y + 18} L{x},{y}" {SW} stroke="{c}" stroke-width="4"/><circle cx="{x}" cy="{y}" r="9" fill="{g}" '
            f'stroke="{c}" stroke-width="4"/>' for x, y in ((36, 40), (56, 30), (76, 42))) +
            f'<path d="M36,58 Q56,88 76,60 M56,48 V82" {SW} stroke="{c}" stroke-width="5"/>'),
        # A coin with a word's first letter: the pre-bonus words.
        "booster_pre_bonus_words": disc("purple", f'<circle cx="56" cy="56" r="28" fill="{P["gold"]}" stroke="{P["gold_shade"]}" stroke-width="5"/>'
                                                  f'<path d="M48,42 V70 M48,42 H60 a7,7 0 0 1 0,14 H48 M48,56 H62 a7,7 0 0 1 0,14 H48" '
                                                  f'{SW} stroke="{c}" stroke-width="6"/>'),
        # Two crossing arrows: the shuffle.
        "booster_shuffle": disc("green", f'<path d="M22,40 H40 L70,74 H86 M22,74 H40 L70,40 H86" {SW} stroke="{c}" stroke-width="9"/>'
                                         f'<path d="M78,30 L90,40 L78,50 M78,64 L90,74 L78,84" {SW} stroke="{c}" stroke-width="8"/>'),
        # A round bomb with a lit fuse: the blasting booster.
        "booster_blasting": disc("red", f'<circle cx="52" cy="62" r="26" fill="{n}" stroke="{c}" stroke-width="5"/>'
                                        f'<path d="M68,42 Q76,28 86,26" {SW} stroke="{c}" stroke-width="6"/>'
                                        + star(88, 24, 10, g, P["gold_shade"], 2)),
    }


def sprites():
    g, gs, w = P["gold_light"], P["gold"], P["white"]
    glow = (f'<radialGradient id="h"><stop offset="0" stop-color="{w}" stop-opacity="0.95"/>'
            f'<stop offset="0.45" stop-color="{g}" stop-opacity="0.8"/><stop offset="1" stop-color="{gs}" stop-opacity="0"/>'
            f'</radialGradient>')
    return {
        # The random hint's spark in flight: a bright star in a soft halo.
        "hint_fly": svg(140, 140, f'<circle cx="70" cy="70" r="68" fill="url(#h)"/>' + star(70, 70, 34, w, gs, 4), glow),
        # A sparkle that trails the spark.
        "hint_fly_trail": svg(60, 60, f'<circle cx="30" cy="30" r="28" fill="url(#h)"/>', glow),
        # One seed of the multi hint.
        "multi_hint_seed": svg(60, 80, f'<path d="M30,78 V30" {SW} stroke="{P["cream"]}" stroke-width="5"/>'
                                       f'<circle cx="30" cy="24" r="20" fill="url(#h)"/>', glow),
        # The point hint's marker over a cell the player may choose.
        "letter_mask": svg(110, 110, f'<rect x="5" y="5" width="100" height="100" rx="20" fill="{g}" fill-opacity="0.25" '
                                     f'stroke="{g}" stroke-width="8" stroke-dasharray="18 10"/>'),
        # The beginner pack's entry: a gift box.
        "icon_gift": svg(96, 96, f'<rect x="16" y="40" width="64" height="44" rx="6" fill="{P["red_bottom"]}" stroke="{P["cream"]}" stroke-width="5"/>'
                                 f'<rect x="12" y="28" width="72" height="16" rx="5" fill="{P["red_top"]}" stroke="{P["cream"]}" stroke-width="5"/>'
                                 f'<path d="M48,28 V84" stroke="{gs}" stroke-width="10"/>'
                                 f'<path d="M48,28 Q30,6 24,20 Q22,28 48,28 Q66,6 72,20 Q74,28 48,28" fill="{gs}" stroke="{P["gold_shade"]}" stroke-width="3"/>'),
    }


def main():
    ICON.mkdir(parents=True, exist_ok=True)
    for name, text in icons().items():
        (ICON / f"{name}.svg").write_text(text)
    for name, text in sprites().items():
        (GAME / f"{name}.svg").write_text(text)


if __name__ == "__main__":
    main()
