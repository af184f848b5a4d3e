"""The art of the dialogs around a level, drawn as SVG in the palette of resources/UI/palette.json: level
slots with stars, letter tiles, the mascots (pre-level and clear), the claw stamp, speech bubble, Play
hand, dictionary tabs, dots and states, the decoration hint icons of every chapter and the skeleton files
of the mascots. Used by make_dialog_resources.py."""
import json
from pathlib import Path

P = json.loads(Path("resources/UI/palette.json").read_text())
ROUND = Path("resources/Sprites/Round")
ICON = Path("resources/Icon")
SPINE = Path("resources/Spine")


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{d}\n{body}\n</svg>\n'


def grad(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def star(cx, cy, r, fill, stroke):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{r * 0.12:.1f}" stroke-linejoin="round"/>'


def dog(w, h, mood):
    """The mascot: a round cream dog with navy ears; mood 'calm', 'happy' or 'cheer'."""
    cx, cy = w / 2, h * 0.56
    r = w * 0.34
    ears = (f'<ellipse cx="{cx - r * 0.9:.1f}" cy="{cy - r * 0.55:.1f}" rx="{r * 0.32:.1f}" ry="{r * 0.62:.1f}" '
            f'fill="{P["navy_soft"]}" transform="rotate(20 {cx - r * 0.9:.1f} {cy - r * 0.55:.1f})"/>'
            f'<ellipse cx="{cx + r * 0.9:.1f}" cy="{cy - r * 0.55:.1f}" rx="{r * 0.32:.1f}" ry="{r * 0.62:.1f}" '
            f'fill="{P["navy_soft"]}" transform="rotate(-20 {cx + r * 0.9:.1f} {cy - r * 0.55:.1f})"/>')
    body = (f'<ellipse cx="{cx:.1f}" cy="{h * 0.95:.1f}" rx="{r * 1.1:.1f}" ry="{h * 0.05:.1f}" fill="{P["shadow"]}" fill-opacity="0.35"/>'
            f'<ellipse cx="{cx:.1f}" cy="{h * 0.82:.1f}" rx="{r * 0.85:.1f}" ry="{r * 0.5:.1f}" fill="{P["cream_edge"]}"/>'
            + ears +
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{P["cream"]}" stroke="{P["cream_edge"]}" stroke-width="{r * 0.06:.1f}"/>'
            f'<ellipse cx="{cx:.1f}" cy="{cy + r * 0.35:.1f}" rx="{r * 0.45:.1f}" ry="{r * 0.32:.1f}" fill="{P["cream_shade"]}"/>'
            f'<ellipse cx="{cx:.1f}" cy="{cy + r * 0.18:.1f}" rx="{r * 0.16:.1f}" ry="{r * 0.11:.1f}" fill="{P["navy"]}"/>')
    if mood == "cheer":
        eyes = (f'<path d="M{cx - r * 0.5:.1f} {cy - r * 0.12:.1f} q{r * 0.15:.1f} {-r * 0.2:.1f} {r * 0.3:.1f} 0" '
                f'stroke="{P["navy"]}" stroke-width="{r * 0.09:.1f}" fill="none" stroke-linecap="round"/>'
                f'<path d="M{cx + r * 0.2:.1f} {cy - r * 0.12:.1f} q{r * 0.15:.1f} {-r * 0.2:.1f} {r * 0.3:.1f} 0" '
                f'stroke="{P["navy"]}" stroke-width="{r * 0.09:.1f}" fill="none" stroke-linecap="round"/>')
        mouth = (f'<path d="M{cx - r * 0.3:.1f} {cy + r * 0.38:.1f} q{r * 0.3:.1f} {r * 0.45:.1f} {r * 0.6:.1f} 0 z" '
                 f'fill="{P["red_bottom"]}"/>')
    else:
        eyes = (f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.12:.1f}" r="{r * 0.1:.1f}" fill="{P["navy"]}"/>'
                f'<circle cx="{cx + r * 0.35:.1f}" cy="{cy - r * 0.12:.1f}" r="{r * 0.1:.1f}" fill="{P["navy"]}"/>')
        smile = 0.22 if mood == "happy" else 0.12
        mouth = (f'<path d="M{cx - r * 0.25:.1f} {cy + r * 0.38:.1f} q{r * 0.25:.1f} {r * smile:.1f} {r * 0.5:.1f} 0" '
                 f'stroke="{P["navy"]}" stroke-width="{r * 0.07:.1f}" fill="none" stroke-linecap="round"/>')
    cheeks = (f'<circle cx="{cx - r * 0.62:.1f}" cy="{cy + r * 0.2:.1f}" r="{r * 0.12:.1f}" fill="{P["ribbon_top"]}" fill-opacity="0.5"/>'
              f'<circle cx="{cx + r * 0.62:.1f}" cy="{cy + r * 0.2:.1f}" r="{r * 0.12:.1f}" fill="{P["ribbon_top"]}" fill-opacity="0.5"/>')
    extra = ""
    if mood == "cheer":
        extra = star(w * 0.15, h * 0.18, w * 0.08, P["gold_light"], P["gold_shade"]) + \
            star(w * 0.86, h * 0.12, w * 0.06, P["gold_light"], P["gold_shade"])
    return svg(w, h, body + eyes + mouth + cheeks + extra)


def decor_icon(n, big):
    """A decoration hint: a small plant in a pot, its leaves tinted by chapter."""
    size = 192 if big else 112
    hues = ["green", "blue", "orange", "red", "gold"]
    hue = hues[(n - 1) % len(hues)]
    top, bottom = (P["gold_light"], P["gold"]) if hue == "gold" else (P[hue + "_top"], P[hue + "_bottom"])
    s = size / 112
    body = (f'<ellipse cx="{56 * s}" cy="{104 * s}" rx="{34 * s}" ry="{6 * s}" fill="{P["shadow"]}" fill-opacity="0.3"/>'
            f'<path d="M{30 * s} {70 * s} L{82 * s} {70 * s} L{74 * s} {102 * s} L{38 * s} {102 * s} Z" fill="{P["ribbon_bottom"]}"/>'
            f'<rect x="{26 * s}" y="{64 * s}" width="{60 * s}" height="{12 * s}" rx="{5 * s}" fill="{P["ribbon_top"]}"/>'
            f'<path d="M{56 * s} {66 * s} C{54 * s} {48 * s} {56 * s} {36 * s} {58 * s} {24 * s}" stroke="{P["green_shade"]}" stroke-width="{5 * s}" fill="none"/>'
            f'<ellipse cx="{40 * s}" cy="{40 * s}" rx="{18 * s}" ry="{10 * s}" fill="url(#l)" transform="rotate(-30 {40 * s} {40 * s})"/>'
            f'<ellipse cx="{72 * s}" cy="{34 * s}" rx="{18 * s}" ry="{10 * s}" fill="url(#l)" transform="rotate(25 {72 * s} {34 * s})"/>'
            f'<circle cx="{58 * s}" cy="{20 * s}" r="{10 * s}" fill="{P["gold_light"]}" stroke="{P["gold_shade"]}" stroke-width="{2.5 * s}"/>'
            f'<text x="{56 * s}" y="{96 * s}" font-family="sans-serif" font-weight="bold" font-size="{17 * s}" '
            f'text-anchor="middle" fill="{P["cream"]}">{n}</text>')
    return svg(size, size, body, grad("l", top, bottom))


def sprites():
    out = {}
    g = grad("g", P["cream"], P["cream_shade"])
    out["level_slot"] = svg(160, 160, f'<circle cx="80" cy="86" r="70" fill="{P["shadow"]}" fill-opacity="0.3"/>'
                            f'<circle cx="80" cy="80" r="70" fill="{P["cream_edge"]}"/><circle cx="80" cy="76" r="66" fill="url(#g)"/>', g)
    out["slot_selected"] = svg(184, 184, f'<circle cx="92" cy="92" r="84" fill="none" stroke="{P["orange_top"]}" stroke-width="12"/>'
                               f'<circle cx="92" cy="92" r="84" fill="none" stroke="{P["white"]}" stroke-width="3" stroke-opacity="0.6"/>')
    out["star_on"] = svg(96, 96, star(48, 52, 44, P["gold"], P["gold_shade"]))
    out["star_off"] = svg(96, 96, star(48, 52, 44, P["grey_top"], P["grey_shade"]))
    out["letter_tile"] = svg(120, 120, f'<rect x="4" y="10" width="112" height="106" rx="22" fill="{P["shadow"]}" fill-opacity="0.3"/>'
                             f'<rect x="4" y="4" width="112" height="106" rx="22" fill="{P["tile_edge"]}"/>'
                             f'<rect x="4" y="4" width="112" height="98" rx="22" fill="{P["tile"]}"/>')
    out["bubble"] = svg(160, 128, f'<path d="M70 104 L60 126 L92 104 Z" fill="{P["cream"]}"/>'
                        f'<rect x="4" y="4" width="152" height="100" rx="36" fill="{P["cream"]}" stroke="{P["cream_edge"]}" stroke-width="4"/>')
    out["claw"] = svg(160, 160, f'<circle cx="80" cy="80" r="72" fill="{P["red_bottom"]}" fill-opacity="0.18" stroke="{P["red_bottom"]}" stroke-width="6"/>'
                      + "".join(f'<path d="M{x} 36 Q{x + 10} 78 {x + 2} 124" stroke="{P["red_bottom"]}" stroke-width="13" '
                                f'fill="none" stroke-linecap="round"/>' for x in (46, 74, 102)))
    out["hand"] = svg(120, 140, f'<path d="M46 130 L40 62 Q40 48 52 48 Q64 48 64 62 L64 76 L92 80 Q108 84 104 102 L98 130 Z" '
                      f'fill="{P["cream"]}" stroke="{P["navy"]}" stroke-width="6" stroke-linejoin="round"/>'
                      f'<path d="M52 48 L52 14" stroke="{P["navy"]}" stroke-width="0"/>'
                      f'<rect x="40" y="8" width="24" height="56" rx="12" fill="{P["cream"]}" stroke="{P["navy"]}" stroke-width="6"/>')
    out["badge_passed"] = svg(96, 96, f'<circle cx="48" cy="50" r="42" fill="{P["green_shade"]}"/><circle cx="48" cy="46" r="42" fill="{P["green_bottom"]}"/>'
                              f'<path d="M28 48 L42 62 L70 32" stroke="{P["white"]}" stroke-width="11" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    out["dot_on"] = svg(36, 36, f'<circle cx="18" cy="18" r="14" fill="{P["orange_bottom"]}"/>')
    out["dot_off"] = svg(36, 36, f'<circle cx="18" cy="18" r="12" fill="{P["cream_edge"]}"/>')
    out["arrow_right"] = svg(96, 96, f'<circle cx="48" cy="52" r="42" fill="{P["blue_shade"]}"/><circle cx="48" cy="48" r="42" fill="{P["blue_bottom"]}"/>'
                             f'<path d="M40 28 L60 48 L40 68" stroke="{P["white"]}" stroke-width="11" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    out["arrow_left"] = svg(96, 96, f'<circle cx="48" cy="52" r="42" fill="{P["blue_shade"]}"/><circle cx="48" cy="48" r="42" fill="{P["blue_bottom"]}"/>'
                            f'<path d="M56 28 L36 48 L56 68" stroke="{P["white"]}" stroke-width="11" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    out["no_network"] = svg(160, 120, f'<path d="M40 96 Q10 96 12 70 Q14 46 42 48 Q50 18 82 20 Q112 22 118 50 Q148 50 148 74 Q148 96 122 96 Z" '
                            f'fill="{P["grey_top"]}" stroke="{P["grey_shade"]}" stroke-width="6"/>'
                            f'<path d="M52 40 L108 100" stroke="{P["red_bottom"]}" stroke-width="12" stroke-linecap="round"/>')
    out["book"] = svg(112, 112, f'<circle cx="56" cy="60" r="50" fill="{P["blue_shade"]}"/><circle cx="56" cy="56" r="50" fill="{P["blue_bottom"]}"/>'
                      f'<path d="M26 36 Q42 30 56 38 Q70 30 86 36 L86 80 Q70 74 56 82 Q42 74 26 80 Z" fill="{P["cream"]}"/>'
                      f'<path d="M56 38 L56 82" stroke="{P["blue_shade"]}" stroke-width="4"/>')
    out["word_row"] = svg(340, 96, f'<rect x="4" y="8" width="332" height="84" rx="30" fill="{P["cream_edge"]}"/>'
                          f'<rect x="4" y="4" width="332" height="80" rx="30" fill="{P["cream_shade"]}"/>')
    out["sheet"] = svg(96, 96, f'<rect x="4" y="4" width="88" height="88" rx="26" fill="{P["white"]}" fill-opacity="0.75"/>')
    out["mascot_pre"] = dog(360, 360, "calm")
    out["mascot_clear_big"] = dog(420, 420, "cheer")
    out["mascot_clear_normal"] = dog(360, 360, "happy")
    return out


def borders():
    return {"letter_tile": [30, 30, 30, 30], "bubble": [44, 40, 44, 40], "sheet": [34, 34, 34, 34]}


def skeletons():
    def bones(*extra):
        return [{"name": "root"}, {"name": "body", "parent": "root", "y": -20}] + list(extra)
    return {
        # "bangdian" is where the decoration hint button rides: the mascot's raised paw.
        "pre_level_dog": {"name": "pre_level_dog", "image": "Sprites/Round/mascot_pre",
                          "bones": bones({"name": "bangdian", "parent": "body", "x": 150, "y": 110}),
                          "animations": [{"name": "appear", "duration": 0.4}, {"name": "disappear", "duration": 0.25},
                                         {"name": "click", "duration": 0.6}, {"name": "idle", "duration": 2.0}]},
        "clear_dog_big": {"name": "clear_dog_big", "image": "Sprites/Round/mascot_clear_big", "bones": bones(),
                          "animations": [{"name": "win", "duration": 1.2}, {"name": "idle", "duration": 2.0}]},
        "clear_dog_normal": {"name": "clear_dog_normal", "image": "Sprites/Round/mascot_clear_normal", "bones": bones(),
                             "animations": [{"name": "win_nomal", "duration": 0.9}, {"name": "idle_nomal", "duration": 2.0}]},
    }


def chapter_count():
    rows = Path("resources/tables/0/chapter.tsv").read_text().splitlines()
    return sum(1 for r in rows if r.strip())


def write_all():
    ROUND.mkdir(parents=True, exist_ok=True)
    for name, text in sprites().items():
        (ROUND / f"{name}.svg").write_text(text)
    for name, border in borders().items():
        (ROUND / f"{name}.border.json").write_text(json.dumps({"border": border}))
    for n in range(1, chapter_count() + 1):
        (ICON / f"booster_decor_{n:02d}.svg").write_text(decor_icon(n, False))
        (ICON / f"booster_decor_{n:02d}_big.svg").write_text(decor_icon(n, True))
    SPINE.mkdir(parents=True, exist_ok=True)
    for name, data in skeletons().items():
        (SPINE / f"{name}.json").write_text(json.dumps(data, indent=1) + "\n")
