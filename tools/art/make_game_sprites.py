#!/usr/bin/env python3
"""Writes the crossword screen's art as SVG: board panel, cells, coin, wheel ring, letter discs,
the link line, the strip, booster and round buttons, icons, and the image letters A-Z of the atlas
"Textures/words" (drawn as strokes on a 10 x 12 grid). Colours come from resources/UI/palette.json.
Run from the repository root: python3 tools/art/make_game_sprites.py"""
import json
from pathlib import Path

P = json.loads(Path("resources/UI/palette.json").read_text())
GAME = Path("resources/Sprites/Game")
WORDS = Path("resources/Textures/words")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rounded(w, h, r, fill, stroke=None, sw=0, inset=0):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return (f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" rx="{r}" '
            f'fill="{fill}"{s}/>')


def write(folder, name, text):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.svg").write_text(text)


def border(name, px):
    (GAME / f"{name}.border.json").write_text(json.dumps({"border": [px, px, px, px]}) + "\n")


# Stroke letters on a 10 x 12 grid (x right, y down); each stroke is a polyline.
LETTERS = {
    "A": [[(1, 11), (5, 1), (9, 11)], [(2.6, 7.4), (7.4, 7.4)]],
    "B": [[(2, 1), (2, 11), (6.5, 11), (8.5, 9.5), (8.5, 7.5), (6.5, 6), (2, 6)], [(2, 1), (6, 1), (7.8, 2.4), (7.8, 4.6), (6, 6)]],
    "C": [[(8.5, 2.5), (6.5, 1), (3.5, 1), (1.5, 3), (1.5, 9), (3.5, 11), (6.5, 11), (8.5, 9.5)]],
    "D": [[(2, 1), (2, 11), (5.5, 11), (8.5, 8.5), (8.5, 3.5), (5.5, 1), (2, 1)]],
    "E": [[(8, 1), (2, 1), (2, 11), (8, 11)], [(2, 6), (6.5, 6)]],
    "F": [[(8, 1), (2, 1), (2, 11)], [(2, 6), (6.5, 6)]],
    "G": [[(8.5, 2.5), (6.5, 1), (3.5, 1), (1.5, 3), (1.5, 9), (3.5, 11), (6.5, 11), (8.5, 9.5), (8.5, 6.5), (5.5, 6.5)]],
    "H": [[(2, 1), (2, 11)], [(8, 1), (8, 11)], [(2, 6), (8, 6)]],
    "I": [[(5, 1), (5, 11)], [(3, 1), (7, 1)], [(3, 11), (7, 11)]],
    "J": [[(7.5, 1), (7.5, 8.5), (5.5, 11), (3.5, 11), (1.8, 9)]],
    "K": [[(2, 1), (2, 11)], [(8.5, 1), (2, 7)], [(4, 5.2), (8.5, 11)]],
    "L": [[(2, 1), (2, 11), (8, 11)]],
    "M": [[(1.5, 11), (1.5, 1), (5, 7), (8.5, 1), (8.5, 11)]],
    "N": [[(2, 11), (2, 1), (8, 11), (8, 1)]],
    "O": [[(3.5, 1), (6.5, 1), (8.5, 3), (8.5, 9), (6.5, 11), (3.5, 11), (1.5, 9), (1.5, 3), (3.5, 1)]],
    "P": [[(2, 11), (2, 1), (6.5, 1), (8.5, 2.8), (8.5, 4.7), (6.5, 6.5), (2, 6.5)]],
    "Q": [[(3.5, 1), (6.5, 1), (8.5, 3), (8.5, 9), (6.5, 11), (3.5, 11), (1.5, 9), (1.5, 3), (3.5, 1)], [(5.8, 8.2), (9, 11.5)]],
    "R": [[(2, 11), (2, 1), (6.5, 1), (8.5, 2.8), (8.5, 4.7), (6.5, 6.5), (2, 6.5)], [(5.5, 6.5), (8.5, 11)]],
    "S": [[(8.3, 2.5), (6.5, 1), (3.5, 1), (1.8, 2.6), (1.8, 4.5), (3.5, 6), (6.5, 6), (8.3, 7.5), (8.3, 9.5), (6.5, 11), (3.5, 11), (1.7, 9.5)]],
    "T": [[(1.2, 1), (8.8, 1)], [(5, 1), (5, 11)]],
    "U": [[(2, 1), (2, 9), (3.8, 11), (6.2, 11), (8, 9), (8, 1)]],
    "V": [[(1.2, 1), (5, 11), (8.8, 1)]],
    "W": [[(0.8, 1), (2.8, 11), (5, 4.5), (7.2, 11), (9.2, 1)]],
    "X": [[(1.5, 1), (8.5, 11)], [(8.5, 1), (1.5, 11)]],
    "Y": [[(1.2, 1), (5, 6.2), (8.8, 1)], [(5, 6.2), (5, 11)]],
    "Z": [[(1.8, 1), (8.2, 1), (1.8, 11), (8.2, 11)]],
}


def letter_svg(strokes, color, shade):
    s = 7.2  # grid unit in pixels: a 72 x 86 sprite
    def path(stroke):
        return "M" + " L".join(f"{x * s:.1f},{y * s:.1f}" for x, y in stroke)
    body = "".join(f'<path d="{path(k)}" fill="none" stroke="{shade}" stroke-width="17" stroke-linecap="round" '
                   f'stroke-linejoin="round" transform="translate(0,2.5)"/>' for k in strokes)
    body += "".join(f'<path d="{path(k)}" fill="none" stroke="{color}" stroke-width="12" stroke-linecap="round" '
                    f'stroke-linejoin="round"/>' for k in strokes)
    return svg(72, 86, f'<g transform="translate(0,0)">{body}</g>')


def main():
    for ch, strokes in LETTERS.items():
        write(WORDS, ch, letter_svg(strokes, P["white"], P["navy"]))
    # The wheel's letters stand on cream discs: the same strokes in navy.
    write(GAME, "letter_blank", svg(72, 86, ""))
    write(GAME, "board_panel", svg(120, 120, rounded(120, 120, 34, P["navy_deep"] + "", P["navy_soft"], 4, 2)))
    border("board_panel", 40)
    write(GAME, "cell_hide", svg(110, 110, rounded(110, 110, 18, P["cream_shade"], P["cream_edge"], 5, 3)))
    write(GAME, "cell_show", svg(110, 110, grad("g", P["orange_top"], P["orange_bottom"]) and
                                 rounded(110, 110, 18, "url(#g)", P["orange_shade"], 5, 3),
                                 grad("g", P["orange_top"], P["orange_bottom"])))
    write(GAME, "cell_border", svg(110, 110, rounded(110, 110, 20, "none", P["gold_light"], 7, 4)))
    write(GAME, "coin", svg(56, 56, f'<circle cx="28" cy="28" r="25" fill="{P["gold"]}" stroke="{P["gold_shade"]}" '
                                     f'stroke-width="4"/><circle cx="28" cy="28" r="14" fill="none" '
                                     f'stroke="{P["gold_light"]}" stroke-width="4"/>'))
    write(GAME, "wheel_ring", svg(440, 440, f'<circle cx="220" cy="220" r="214" fill="{P["cream"]}" fill-opacity="0.16" '
                                            f'stroke="{P["cream"]}" stroke-opacity="0.55" stroke-width="8"/>'))
    write(GAME, "touch_area", svg(8, 8, '<rect width="8" height="8" fill="#ffffff" fill-opacity="0"/>'))
    write(GAME, "disc", svg(120, 120, f'<circle cx="60" cy="62" r="54" fill="{P["cream_edge"]}"/>'
                                      f'<circle cx="60" cy="58" r="54" fill="{P["cream"]}"/>'))
    write(GAME, "disc_linked", svg(120, 120, grad("g", P["orange_top"], P["orange_bottom"]) and
                                   f'<circle cx="60" cy="62" r="54" fill="{P["orange_shade"]}"/>'
                                   f'<circle cx="60" cy="58" r="54" fill="url(#g)"/>',
                                   grad("g", P["orange_top"], P["orange_bottom"])))
    write(GAME, "choose_mask", svg(120, 120, f'<circle cx="60" cy="58" r="54" fill="{P["navy"]}" fill-opacity="0.35"/>'))
    write(GAME, "choose_mask_grey", svg(120, 120, f'<circle cx="60" cy="58" r="54" fill="{P["grey_shade"]}" '
                                                  f'fill-opacity="0.55"/>'))
    write(GAME, "line", svg(64, 32, f'<rect x="0" y="2" width="64" height="28" rx="14" fill="{P["orange_bottom"]}"/>'
                                    f'<rect x="4" y="8" width="56" height="8" rx="4" fill="{P["orange_top"]}"/>'))
    write(GAME, "strip", svg(120, 104, rounded(120, 104, 50, P["orange_bottom"], P["orange_shade"], 4, 2)))
    border("strip", 50)
    write(GAME, "label_bg", svg(120, 100, rounded(120, 100, 46, P["navy"], P["navy_soft"], 4, 2)))
    border("label_bg", 48)
    write(GAME, "round_bg", svg(112, 112, f'<circle cx="56" cy="59" r="50" fill="{P["blue_shade"]}"/>'
                                          f'<circle cx="56" cy="54" r="50" fill="{P["blue_bottom"]}"/>'
                                          f'<circle cx="56" cy="48" r="40" fill="{P["blue_top"]}" fill-opacity="0.5"/>'))
    write(GAME, "booster_bg", svg(140, 140, f'<circle cx="70" cy="74" r="62" fill="{P["green_shade"]}"/>'
                                            f'<circle cx="70" cy="68" r="62" fill="{P["green_bottom"]}"/>'
                                            f'<circle cx="70" cy="60" r="50" fill="{P["green_top"]}" fill-opacity="0.45"/>'))
    write(GAME, "tag_price", svg(120, 48, rounded(120, 48, 22, P["navy"], P["navy_deep"], 3, 1.5)))
    write(GAME, "tag_count", svg(52, 52, f'<circle cx="26" cy="26" r="23" fill="{P["red_bottom"]}" '
                                         f'stroke="{P["cream"]}" stroke-width="4"/>'))
    write(GAME, "tip_dot", svg(40, 40, f'<circle cx="20" cy="20" r="16" fill="{P["red_bottom"]}" stroke="{P["cream"]}" '
                                       f'stroke-width="4"/>'))
    write(GAME, "booster_lock", svg(70, 80, f'<path d="M17,36 V24 a18,18 0 0 1 36,0 V36" fill="none" stroke="{P["cream"]}" '
                                            f'stroke-width="9"/><rect x="8" y="34" width="54" height="40" rx="9" '
                                            f'fill="{P["gold"]}" stroke="{P["gold_shade"]}" stroke-width="4"/>'))
    c, n = P["cream"], P["navy"]
    icon = lambda body: svg(96, 96, body)
    sw = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    write(GAME, "booster_shuffle", icon(f'<path d="M14,30 H34 L62,66 H80 M14,66 H34 L62,30 H80" {sw} stroke="{c}" '
                                        f'stroke-width="10"/><path d="M72,20 L84,30 L72,40 M72,56 L84,66 L72,76" {sw} '
                                        f'stroke="{c}" stroke-width="9"/>'))
    write(GAME, "booster_hint", icon(f'<circle cx="48" cy="40" r="24" fill="{P["gold_light"]}" stroke="{c}" '
                                     f'stroke-width="6"/><rect x="36" y="64" width="24" height="16" rx="5" fill="{c}"/>'))
    for name, color in (("booster_point", P["red_top"]), ("booster_multi", P["blue_top"]),
                        ("booster_prebonus", P["gold"]), ("booster_decor", P["green_top"])):
        write(GAME, name, icon(f'<path d="M48,10 L58,38 L86,38 L63,55 L72,84 L48,66 L24,84 L33,55 L10,38 L38,38 Z" '
                               f'fill="{color}" stroke="{c}" stroke-width="5" stroke-linejoin="round"/>'))
    write(GAME, "icon_back", icon(f'<path d="M58,18 L28,48 L58,78" {sw} stroke="{c}" stroke-width="13"/>'))
    write(GAME, "icon_settings", icon(
        f'<circle cx="48" cy="48" r="26" fill="none" stroke="{c}" stroke-width="12" stroke-dasharray="10 6.3"/>'
        f'<circle cx="48" cy="48" r="14" fill="none" stroke="{c}" stroke-width="8"/>'))
    write(GAME, "icon_close", icon(f'<path d="M24,24 L72,72 M72,24 L24,72" {sw} stroke="{c}" stroke-width="13"/>'))
    write(GAME, "icon_extra", icon(f'<rect x="18" y="14" width="60" height="70" rx="8" fill="{c}"/>'
                                   f'<path d="M30,34 H66 M30,50 H66 M30,66 H54" {sw} stroke="{n}" stroke-width="7"/>'))
    write(GAME, "icon_dict", icon(f'<path d="M14,22 Q32,14 48,24 Q64,14 82,22 V78 Q64,70 48,80 Q32,70 14,78 Z" '
                                  f'fill="{c}"/><path d="M48,24 V80" stroke="{n}" stroke-width="5"/>'))
    write(GAME, "icon_video", icon(f'<rect x="12" y="26" width="52" height="44" rx="8" fill="{c}"/>'
                                   f'<path d="M66,40 L84,28 V68 L66,56 Z" fill="{c}"/>'))
    write(GAME, "icon_hand", icon(f'<path d="M40,84 V30 a8,8 0 0 1 16,0 V56 M56,50 a8,8 0 0 1 16,4 V70 Q70,84 56,86 H44" '
                                  f'{sw} stroke="{c}" stroke-width="9"/>'))
    write(GAME, "panel", svg(120, 120, rounded(120, 120, 30, P["cream"], P["cream_edge"], 5, 3)))
    border("panel", 36)
    write(GAME, "btn_green", svg(120, 100, grad("g", P["green_top"], P["green_bottom"]) and
                                 rounded(120, 100, 30, "url(#g)", P["green_shade"], 5, 3),
                                 grad("g", P["green_top"], P["green_bottom"])))
    border("btn_green", 34)
    write(GAME, "switch_on", svg(120, 68, rounded(120, 68, 34, P["green_bottom"]) +
                                 f'<circle cx="86" cy="34" r="26" fill="{P["cream"]}"/>'))
    write(GAME, "switch_off", svg(120, 68, rounded(120, 68, 34, P["grey_bottom"]) +
                                  f'<circle cx="34" cy="34" r="26" fill="{P["cream"]}"/>'))

    guide_and_video_art()


def guide_and_video_art():
    # The word guide: a pointing hand whose fingertip sits at (45, 22) of 150 (the scene's pivot), and
    # the glowing trail it follows; the free-hint tag and the coin video's button.
    c, n = P["cream"], P["navy"]
    write(GAME, "guide_hand", svg(150, 150, f'<g stroke="{n}" stroke-width="6" stroke-linejoin="round" fill="{c}">'
                                            f'<path d="M35,30 a10,10 0 0 1 20,0 V78 l4,-20 a9,9 0 0 1 18,2 l-1,14 '
                                            f'a9,9 0 0 1 18,2 l-1,10 a9,9 0 0 1 18,3 V118 Q112,142 84,144 H64 '
                                            f'Q46,144 38,126 L16,92 a10,10 0 0 1 16,-12 l3,5 Z"/></g>'
                                            f'<circle cx="45" cy="22" r="9" fill="{P["gold_light"]}" '
                                            f'fill-opacity="0.85"/>'))
    write(GAME, "guide_line", svg(64, 32, f'<rect x="0" y="4" width="64" height="24" rx="12" fill="{P["gold_light"]}" '
                                          f'fill-opacity="0.55"/><rect x="6" y="12" width="52" height="8" rx="4" '
                                          f'fill="{P["cream"]}" fill-opacity="0.9"/>'))
    write(GAME, "video_tips", svg(120, 64, rounded(120, 64, 28, P["purple_bottom"], P["purple_shade"], 4, 2)))
    border("video_tips", 30)
    write(GAME, "video_coin_bg", svg(130, 130, f'<circle cx="65" cy="70" r="58" fill="{P["purple_shade"]}"/>'
                                               f'<circle cx="65" cy="64" r="58" fill="{P["purple_bottom"]}"/>'
                                               f'<circle cx="65" cy="56" r="46" fill="{P["purple_top"]}" '
                                               f'fill-opacity="0.5"/>'))


if __name__ == "__main__":
    main()
