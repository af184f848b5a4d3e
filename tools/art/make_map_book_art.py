#!/usr/bin/env python3
"""Writes the art the chapter and decoration rows name for the map book and the map screen:
- MapBook/chapter_icon_NN_on / _off: the chapter tabs, a round badge with the theme's emblem;
- MapBook/chapter_title_NN: the title templates, a ribbon with the chapter's translated title;
- MapBook/decor_CC_N: the book's decoration plates, each the map's own drawing of that decoration
  (resources/Maps/chapter_CC/Sprites/deco_N.svg, written by tools/mapgen) on a round plate;
- Icon/decor_reward_NN: the decoration reward button's icon, a gift box in the theme's colours;
- the book's own parts: its cell card, the padlock, the page-kind tab emblems and the booster plate.
Themes follow tools/mapgen's families, chosen by the theme word of the English chapter title.
Colours come from resources/UI/palette.json. Run from the repository root after mapgen:
python3 tools/art/make_map_book_art.py"""
import json
import math
import re
from pathlib import Path

RES = Path("resources")
P = json.loads((RES / "UI/palette.json").read_text())
BOOK = RES / "MapBook"
ICON = RES / "Icon"
TITLE_FONT = "Fonts/Comfortaa-Bold"

# Theme word -> (emblem, main colour, shade), in the order of tools/mapgen's families.
FAMILIES = [
    (("Meadow", "Prairie", "Pasture", "Highlands", "Steppe", "Sky Garden"), "flower", "green_top", "green_shade"),
    (("Forest", "Orchard", "Vineyard", "Tea Hills"), "tree", "green_bottom", "green_shade"),
    (("Jungle", "Bamboo Grove", "Savanna", "Marsh", "Riverbank"), "leaf", "orange_top", "orange_shade"),
    (("Harbour", "Lighthouse", "Cliffs", "Fjord"), "anchor", "blue_top", "blue_shade"),
    (("Archipelago", "Lagoon", "Coral Reef", "Moon Bay"), "palm", "ribbon_top", "ribbon_shade"),
    (("Canyon", "Desert"), "cactus", "gold", "gold_shade"),
    (("Glacier", "Tundra", "Ice Palace"), "flake", "blue_top", "blue_shade"),
    (("Volcano", "Caverns"), "flame", "red_top", "red_shade"),
    (("Market", "Old Town", "Citadel", "Observatory", "Star Summit"), "house", "purple_top", "purple_shade"),
]


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rows(table):
    out = []
    for line in (RES / "tables/0" / f"{table}.tsv").read_text().splitlines():
        cells = line.split("\t")
        if cells and cells[0].strip().lstrip("-").isdigit():
            out.append(cells)
    return out


def english():
    lines = (RES / "tables/0/string.tsv").read_text().splitlines()
    return {c[0]: c[2] for c in (line.split("\t") for line in lines) if len(c) > 2}


def family_of(title):
    word = title.split(":")[-1].strip()
    for words, emblem, main, shade in FAMILIES:
        if word in words:
            return emblem, main, shade
    raise SystemExit(f"make_map_book_art: no theme for {title!r}")


def emblem(kind, c, ink):
    """A 60 x 60 emblem centred on (c, c)."""
    if kind == "flower":
        petals = "".join(f'<circle cx="{c + 15 * math.cos(a):.1f}" cy="{c + 15 * math.sin(a):.1f}" r="11" fill="{P["white"]}"/>'
                         for a in (i * math.pi * 2 / 5 - math.pi / 2 for i in range(5)))
        return petals + f'<circle cx="{c}" cy="{c}" r="9" fill="{P["gold"]}"/>'
    if kind == "tree":
        return (f'<rect x="{c - 5}" y="{c + 8}" width="10" height="22" rx="3" fill="{ink}"/>'
                f'<circle cx="{c}" cy="{c - 6}" r="22" fill="{P["white"]}"/>')
    if kind == "leaf":
        return (f'<path d="M{c - 22},{c + 22} C{c - 26},{c - 14} {c + 4},{c - 26} {c + 24},{c - 24} '
                f'C{c + 24},{c + 2} {c + 6},{c + 26} {c - 22},{c + 22} Z" fill="{P["white"]}"/>'
                f'<path d="M{c - 20},{c + 20} L{c + 14},{c - 14}" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>')
    if kind == "anchor":
        return (f'<circle cx="{c}" cy="{c - 20}" r="7" fill="none" stroke="{P["white"]}" stroke-width="5"/>'
                f'<path d="M{c},{c - 13} V{c + 24} M{c - 14},{c - 4} H{c + 14} M{c - 24},{c + 6} Q{c - 20},{c + 26} {c},{c + 24} '
                f'Q{c + 20},{c + 26} {c + 24},{c + 6}" fill="none" stroke="{P["white"]}" stroke-width="6" stroke-linecap="round"/>')
    if kind == "palm":
        fronds = "".join(f'<path d="M{c + 4},{c - 14} q{dx * 0.5},{-14} {dx},{dy}" fill="none" stroke="{P["white"]}" '
                         f'stroke-width="7" stroke-linecap="round"/>' for dx, dy in ((-26, 4), (26, 4), (-16, 14), (18, 16)))
        return (f'<path d="M{c - 6},{c + 28} Q{c - 2},{c + 4} {c + 4},{c - 14}" fill="none" stroke="{ink}" '
                f'stroke-width="7" stroke-linecap="round"/>' + fronds)
    if kind == "cactus":
        return (f'<path d="M{c},{c + 28} V{c - 24} M{c},{c + 6} H{c - 14} V{c - 10} M{c},{c} H{c + 14} V{c - 16}" '
                f'fill="none" stroke="{P["white"]}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    if kind == "flake":
        arms = "".join(f'<path d="M{c},{c} L{c + 26 * math.cos(a):.1f},{c + 26 * math.sin(a):.1f}" stroke="{P["white"]}" '
                       f'stroke-width="6" stroke-linecap="round"/>' for a in (i * math.pi / 3 for i in range(6)))
        return arms + f'<circle cx="{c}" cy="{c}" r="7" fill="{P["white"]}"/>'
    if kind == "flame":
        return (f'<path d="M{c},{c - 28} C{c + 8},{c - 12} {c + 24},{c - 4} {c + 20},{c + 12} C{c + 16},{c + 28} {c - 16},{c + 28} '
                f'{c - 20},{c + 12} C{c - 22},{c} {c - 10},{c - 6} {c - 8},{c - 16} C{c - 2},{c - 8} {c - 2},{c - 16} {c},{c - 28} Z" '
                f'fill="{P["white"]}"/><circle cx="{c}" cy="{c + 12}" r="7" fill="{P["gold_light"]}"/>')
    return (f'<polygon points="{c - 24},{c - 2} {c},{c - 24} {c + 24},{c - 2}" fill="{P["white"]}"/>'
            f'<rect x="{c - 18}" y="{c - 4}" width="36" height="30" fill="{P["white"]}"/>'
            f'<rect x="{c - 6}" y="{c + 8}" width="12" height="18" fill="{ink}"/>')


def chapter_icon(kind, main, shade, on):
    # 132 x 132: a ring (gold when chosen) around a disc of the theme colour (grey when not chosen).
    s, c = 132, 66
    top, bottom = (P[main], P[shade]) if on else (P["grey_top"], P["grey_bottom"])
    ring = P["gold"] if on else P["grey_shade"]
    ink = P[shade] if on else P["grey_shade"]
    body = (f'<circle cx="{c}" cy="{c + 4}" r="60" fill="{P["shadow"]}" opacity="0.25"/>'
            f'<circle cx="{c}" cy="{c}" r="60" fill="{ring}"/>'
            f'<circle cx="{c}" cy="{c}" r="50" fill="url(#g)"/>'
            f'<ellipse cx="{c}" cy="{c - 26}" rx="32" ry="12" fill="{P["white"]}" opacity="0.25"/>'
            + emblem(kind, c, ink))
    return svg(s, s, body, grad("g", top, bottom))


def title_ribbon():
    w, h = 760, 150
    body = (f'<path d="M0,40 L80,40 L80,130 L0,130 L36,85 Z" fill="{P["ribbon_shade"]}"/>'
            f'<path d="M{w},40 L{w - 80},40 L{w - 80},130 L{w},130 L{w - 36},85 Z" fill="{P["ribbon_shade"]}"/>'
            f'<rect x="50" y="14" width="{w - 100}" height="108" rx="18" fill="url(#g)"/>'
            f'<rect x="62" y="24" width="{w - 124}" height="14" rx="7" fill="{P["white"]}" opacity="0.25"/>')
    return svg(w, h, body, grad("g", P["ribbon_top"], P["ribbon_bottom"]))


def title_template(chapter_id, tid):
    text = {"type": "Text", "text": "", "font": TITLE_FONT, "fontSize": 42, "color": "#FFF6E4FF", "alignment": 4,
            "raycastTarget": False}
    label = {"name": "txtTitle", "active": True,
             "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, 12], "sizeDelta": [-120, -56]},
             "components": [text, {"type": "VLocalizeLabel", "orgText": tid}]}
    return {"name": f"chapter_title_{chapter_id:02d}", "active": True,
            "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                          "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [760, 150]},
            "components": [{"type": "Image", "sprite": "MapBook/title_ribbon", "raycastTarget": False}],
            "children": [label]}


def decoration_plate(drawing, main, shade):
    # The map's 220 x 220 drawing on a 260 x 260 plate of the chapter's colours.
    inner = re.sub(r"^<svg[^>]*>", "", drawing.strip())
    inner = re.sub(r"</svg>\s*$", "", inner)
    body = (f'<circle cx="130" cy="134" r="124" fill="{P["shadow"]}" opacity="0.2"/>'
            f'<circle cx="130" cy="130" r="124" fill="{P["cream_edge"]}"/>'
            f'<circle cx="130" cy="130" r="114" fill="url(#g)"/>'
            f'<g transform="translate(20,14)">{inner}</g>')
    return svg(260, 260, body, grad("g", P["cream"], P[main]))


def reward_icon(main, shade):
    # 140 x 140: a gift box with a bow, in the theme's colours with a gold ribbon.
    body = (f'<ellipse cx="70" cy="128" rx="50" ry="8" fill="{P["shadow"]}" opacity="0.25"/>'
            f'<rect x="22" y="62" width="96" height="64" rx="8" fill="url(#g)" stroke="{P[shade]}" stroke-width="4"/>'
            f'<rect x="14" y="44" width="112" height="26" rx="8" fill="{P[main]}" stroke="{P[shade]}" stroke-width="4"/>'
            f'<rect x="60" y="44" width="20" height="82" fill="{P["gold"]}"/>'
            f'<path d="M70,44 C52,18 30,22 38,38 C44,48 62,46 70,44 C78,46 96,48 102,38 C110,22 88,18 70,44 Z" '
            f'fill="{P["gold_light"]}" stroke="{P["gold_shade"]}" stroke-width="4"/>'
            f'<rect x="28" y="48" width="40" height="6" rx="3" fill="{P["white"]}" opacity="0.4"/>')
    return svg(140, 140, body, grad("g", P[main], P[shade]))


def book_parts():
    cell = svg(420, 480, f'<rect x="6" y="12" width="408" height="462" rx="30" fill="{P["cream_edge"]}"/>'
                         f'<rect x="6" y="6" width="408" height="458" rx="30" fill="{P["cream"]}"/>'
                         f'<rect x="26" y="26" width="368" height="300" rx="24" fill="{P["cream_shade"]}"/>')
    padlock = svg(84, 96, f'<path d="M20,44 V30 A22,22 0 0 1 64,30 V44" fill="none" stroke="{P["grey_shade"]}" '
                          f'stroke-width="10"/><rect x="6" y="40" width="72" height="54" rx="12" fill="{P["gold_shade"]}"/>'
                          f'<rect x="6" y="38" width="72" height="50" rx="12" fill="{P["gold"]}"/>'
                          f'<circle cx="42" cy="58" r="8" fill="{P["navy"]}"/><rect x="38" y="60" width="8" height="16" rx="3" fill="{P["navy"]}"/>')
    decor = svg(72, 72, f'<polygon points="36,6 64,30 56,30 56,62 16,62 16,30 8,30" fill="{P["white"]}"/>'
                        f'<rect x="29" y="42" width="14" height="20" fill="{P["navy_soft"]}"/>'
                        f'<circle cx="36" cy="26" r="6" fill="{P["navy_soft"]}"/>')
    fish = svg(72, 72, f'<path d="M8,36 C18,14 46,12 58,36 C46,60 18,58 8,36 Z" fill="{P["white"]}"/>'
                       f'<polygon points="54,36 70,22 70,50" fill="{P["white"]}"/>'
                       f'<circle cx="22" cy="32" r="4" fill="{P["navy"]}"/>')
    plate = svg(150, 150, f'<circle cx="75" cy="80" r="70" fill="{P["blue_shade"]}"/>'
                          f'<circle cx="75" cy="75" r="70" fill="url(#g)"/>'
                          f'<circle cx="75" cy="75" r="60" fill="{P["white"]}" opacity="0.2"/>',
                grad("g", P["blue_top"], P["blue_bottom"]))
    for name, text in (("cell", cell), ("padlock", padlock), ("tab_decor", decor), ("tab_fish", fish),
                       ("booster_plate", plate), ("title_ribbon", title_ribbon())):
        (BOOK / f"{name}.svg").write_text(text)


def main():
    texts = english()
    BOOK.mkdir(parents=True, exist_ok=True)
    book_parts()
    themes = {}
    for c in rows("chapter"):
        cid = int(c[0])
        kind, main, shade = family_of(texts[c[4]])
        themes[cid] = (main, shade)
        icon = RES / (c[6] + "_on.svg")
        icon.parent.mkdir(parents=True, exist_ok=True)
        icon.write_text(chapter_icon(kind, main, shade, True))
        (RES / (c[6] + "_off.svg")).write_text(chapter_icon(kind, main, shade, False))
        (RES / (c[5] + ".prefab")).write_text(json.dumps(title_template(cid, c[4]), indent=1) + "\n")
        reward = RES / (c[13] + ".svg")
        reward.parent.mkdir(parents=True, exist_ok=True)
        reward.write_text(reward_icon(main, shade))
    for d in rows("decoration"):
        chapter = int(d[0]) // 100
        drawing = RES / "Maps" / f"chapter_{chapter:02d}" / "Sprites" / (d[6] + ".svg")
        if not drawing.exists():
            raise SystemExit(f"make_map_book_art: decoration {d[0]} has no map drawing {drawing}")
        main, shade = themes[chapter]
        (RES / (d[5] + ".svg")).write_text(decoration_plate(drawing.read_text(), main, shade))


if __name__ == "__main__":
    main()
