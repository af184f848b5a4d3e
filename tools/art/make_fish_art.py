#!/usr/bin/env python3
"""Writes the aquarium's content: eight kinds of fish drawn as SVG parts (tail, fin, eye) with a body per
fish in its chapter's colour, each fish's asset "Fish/fish_NNN" (model, the unlock clips "Fish_move_1".."3",
a collider, its kind) and icon "Icon/fish_NNN", the still fish tree "Aquarium/fish_tree", and the rows:
three fish per chapter in the table "fish" of every A/B group, the chapters' ChapterFish (the chapter
before's last fish, then its own) and the sections' GameFish (up to five fish unlocked at their start),
with the fish texts. Run from the repository root: python3 tools/art/make_fish_art.py"""
import colorsys
import json
from pathlib import Path

TABLES = Path("resources/tables")
GROUPS = sorted(p.name for p in TABLES.iterdir() if p.is_dir())
SPRITES = Path("resources/Sprites/Fish")
FISH = Path("resources/Fish")
ICON = Path("resources/Icon")
TREE = Path("resources/Aquarium/fish_tree.json")
PER_CHAPTER = 3
SECTION_FISH = 5
BOOSTERS = ["random_hint", "designated_hint", "multi_hint", "shuffle"]

# The kinds: body length and height (px), tail style, fin style, stripe count, and a name.
KINDS = [
    (260, 150, "fork", "top", 0, "finch"),
    (230, 190, "round", "top", 2, "puffer"),
    (280, 130, "fork", "long", 3, "tang"),
    (250, 160, "fan", "top", 0, "lantern"),
    (240, 150, "round", "top", 3, "clown"),
    (200, 210, "fan", "long", 1, "angel"),
    (300, 120, "fork", "top", 2, "cod"),
    (260, 170, "fan", "long", 0, "ray"),
]
NAMES = ["goldfin", "bubble puffer", "coral tang", "lantern fish", "striped clown", "moon angel", "ice cod",
         "lagoon ray"]
PLACES = ["meadow", "reef", "harbour", "lagoon", "kelp wood", "moon pool", "ice shelf", "coral garden"]
ZH_NAMES = ["金鳍鱼", "泡泡河豚", "珊瑚刺尾鱼", "灯笼鱼", "条纹小丑鱼", "月光神仙鱼", "冰鳕鱼", "泻湖鳐"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def hex_of(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return f"#{int(r * 255):02x}{int(g * 255):02x}{int(b * 255):02x}"


def chapter_colours(chapter):
    hue = (chapter * 0.137 + 0.08) % 1.0
    return hex_of(hue, 0.62, 0.98), hex_of(hue, 0.75, 0.78), hex_of(hue + 0.5, 0.35, 1.0)


def body_svg(kind, chapter, variant):
    w, h, _, _, stripes, _ = KINDS[kind]
    light, dark, accent = chapter_colours(chapter)
    light = hex_of((chapter * 0.137 + 0.08 + variant * 0.04) % 1.0, 0.55 + 0.08 * variant, 0.98)
    cx, cy = w / 2, h / 2
    parts = [f'<ellipse cx="{cx}" cy="{cy + 4}" rx="{cx - 4}" ry="{cy - 6}" fill="{dark}"/>',
             f'<ellipse cx="{cx}" cy="{cy}" rx="{cx - 4}" ry="{cy - 6}" fill="{light}"/>',
             f'<ellipse cx="{cx + w * 0.05}" cy="{cy + h * 0.18}" rx="{cx * 0.62}" ry="{cy * 0.38}" '
             f'fill="#ffffff" fill-opacity="0.35"/>']
    for i in range(stripes):
        x = w * (0.38 + 0.16 * i)
        parts.append(f'<path d="M{x:.0f} {h * 0.12:.0f} Q{x - 14:.0f} {cy:.0f} {x:.0f} {h * 0.88:.0f}" '
                     f'stroke="{accent}" stroke-width="14" fill="none" stroke-linecap="round" stroke-opacity="0.85"/>')
    parts.append(f'<path d="M{w * 0.86:.0f} {cy + 10:.0f} q12 6 20 -2" stroke="#22315a" stroke-width="5" '
                 'fill="none" stroke-linecap="round"/>')
    return svg(w, h, "".join(parts))


def tail_svg(kind):
    _, h, style, _, _, _ = KINDS[kind]
    s = 130
    if style == "fork":
        d = f"M120 {s / 2} L10 8 Q40 {s / 2} 10 {s - 8} Z"
    elif style == "round":
        d = f"M124 {s / 2} Q20 -10 14 {s / 2} Q20 {s + 10} 124 {s / 2} Z"
    else:
        d = f"M124 {s / 2} L6 20 Q24 {s / 2} 6 {s - 20} Z M124 {s / 2} L30 4 L40 {s / 2} L30 {s - 4} Z"
    return svg(s, s, f'<path d="{d}" fill="#ffffff" fill-opacity="0.92" stroke="#22315a" stroke-opacity="0.25" '
                     'stroke-width="4" stroke-linejoin="round"/>')


def fin_svg(kind):
    style = KINDS[kind][3]
    if style == "top":
        return svg(120, 70, '<path d="M8 66 Q40 0 112 10 Q80 34 100 66 Z" fill="#ffffff" fill-opacity="0.9" '
                            'stroke="#22315a" stroke-opacity="0.25" stroke-width="4" stroke-linejoin="round"/>')
    return svg(160, 90, '<path d="M6 86 Q50 -6 154 4 Q110 40 140 86 Z" fill="#ffffff" fill-opacity="0.9" '
                        'stroke="#22315a" stroke-opacity="0.25" stroke-width="4" stroke-linejoin="round"/>')


def eye_svg():
    return svg(48, 48, '<circle cx="24" cy="24" r="21" fill="#ffffff" stroke="#22315a" stroke-width="3"/>'
                       '<circle cx="28" cy="24" r="11" fill="#141d3b"/><circle cx="32" cy="19" r="4" fill="#ffffff"/>')


def sprite_renderer(path, color=None, order=0):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": "Default", "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def node(name, position=(0, 0, 0), components=(), children=(), scale=None, active=True):
    t = {"type": "Transform", "position": list(position)}
    if scale:
        t["scale"] = list(scale)
    return {"name": name, "active": active, "transform": t, "components": list(components),
            "children": list(children)}


def tint(hex_colour, alpha=1.0):
    return [int(hex_colour[1:3], 16) / 255, int(hex_colour[3:5], 16) / 255, int(hex_colour[5:7], 16) / 255, alpha]


def model_parts(fish_id, kind, chapter):
    w, h, _, fin, _, _ = KINDS[kind]
    _, dark, accent = chapter_colours(chapter)
    body_w = w / 100
    return [
        node("tail", (-body_w / 2 - 0.35, 0, 0), [sprite_renderer("Sprites/Fish/kind_%d_tail" % (kind + 1), tint(accent), 40)]),
        node("fin", (-0.1, h / 200 - 0.05, 0), [sprite_renderer("Sprites/Fish/kind_%d_fin" % (kind + 1), tint(accent), 41)]),
        node("body", (0, 0, 0), [sprite_renderer("Sprites/Fish/fish_%03d_body" % fish_id, None, 42)]),
        node("eye", (body_w * 0.3, h / 100 * 0.12, 0), [sprite_renderer("Sprites/Fish/eye", None, 43)]),
    ]


def clip(name, length, tracks, loop=False):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def unlock_clips():
    # Keys are (time, value...) flattened. The pose pops in, then each show has its own flourish.
    return [
        clip("Fish_move_1", 2.0, [
            {"path": "model/pose", "property": "scale", "keys": [0, 0.2, 0.2, 0.35, 1.3, 1.3, 0.6, 1, 1, 2.0, 1, 1]},
            {"path": "model/pose", "property": "rotation", "keys": [0, 0, 0.6, 0, 1.4, 360, 2.0, 360]}]),
        clip("Fish_move_2", 2.0, [
            {"path": "model/pose", "property": "scale", "keys": [0, 0.2, 0.2, 0.35, 1.3, 1.3, 0.6, 1, 1, 2.0, 1, 1]},
            {"path": "model/pose", "property": "rotation",
             "keys": [0, 0, 0.7, -18, 1.0, 18, 1.3, -12, 1.6, 8, 2.0, 0]}]),
        clip("Fish_move_3", 2.0, [
            {"path": "model/pose", "property": "scale", "keys": [0, 0.2, 0.2, 0.35, 1.3, 1.3, 0.6, 1, 1, 2.0, 1, 1]},
            {"path": "model/pose", "property": "position",
             "keys": [0, 0, 0, 0.7, 0, 0.8, 1.1, 0, -0.4, 1.5, 0, 0.3, 2.0, 0, 0]}]),
    ]


def swim_clip():
    return clip("Fish_swim", 1.6, [
        {"path": "model/pose/tail", "property": "rotation", "keys": [0, -10, 0.8, 10, 1.6, -10]},
        {"path": "model/pose/fin", "property": "rotation", "keys": [0, 4, 0.8, -6, 1.6, 4]}], loop=True)


def fish_prefab(fish_id, kind, chapter):
    w, h = KINDS[kind][0], KINDS[kind][1]
    return node("fish_%03d" % fish_id, components=[
        {"type": "Fish", "fishType": 1 << kind, "modelTransform": {"ref": "model"}, "bornAnimation": {"ref": "#"}},
        {"type": "Animation", "clips": unlock_clips() + [swim_clip()], "defaultClip": "Fish_swim",
         "playAutomatically": True},
        {"type": "BoxCollider2D", "size": [w / 100 + 0.7, h / 100]},
    ], children=[node("model", children=[node("pose", children=model_parts(fish_id, kind, chapter))])])


def icon_prefab(fish_id, kind, chapter):
    return node("fish_%03d_icon" % fish_id, components=[
        {"type": "FishIconRes"},
        {"type": "Animation", "clips": [swim_clip()], "defaultClip": "Fish_swim", "playAutomatically": True},
    ], children=[node("model", children=[node("pose", children=model_parts(fish_id, kind, chapter))])])


def still_tree():
    def on(event, seconds, store=None):
        settings = {"eventName": event}
        if store:
            settings.update(store)
        return {"task": "Sequence", "children": [{"task": "EventReceived", "settings": settings},
                                                 {"task": "Wait", "settings": {"seconds": seconds}}]}
    return {
        "variables": {"Fish": {"type": "SharedFish"}, "SeekTarget": {"type": "Vector3"},
                      "Locked": {"type": "Bool", "value": False}, "SafeDist": {"type": "Float"}},
        "root": {"task": "Repeater", "children": [{"task": "PrioritySelector", "children": [
            on("Backflip", 0.5),
            on("MoveTarget", 0.25, {"storeArg1": {"var": "SeekTarget"}, "storeArg2": {"var": "SafeDist"}}),
            on("Feed", 0.25),
            on("AroundClicked", 0.4, {"storeArg1": {"var": "SeekTarget"}}),
            on("Clicked", 0.25),
            {"task": "Wait", "settings": {"randomMin": 1.0, "randomMax": 3.0}},
        ]}]},
    }


def read_rows(path):
    return [line.split("\t") for line in path.read_text().split("\n") if line]


def write_rows(path, rows):
    path.write_text("".join("\t".join(r) + "\n" for r in rows))


def plan(group):
    """The fish rows, the chapters' and the sections' fish lists of one table group."""
    chapters = read_rows(TABLES / group / "chapter.tsv")
    sections = {int(r[0]): r for r in read_rows(TABLES / group / "section.tsv")}
    decorated = {int(r[2]) for r in read_rows(TABLES / group / "decoration.tsv")}
    fish_rows, chapter_fish = [], {}
    fish_unlock = []  # (id, unlock level) in order
    for c in chapters:
        cid, first_s, last_s = int(c[0]), int(c[2]), int(c[3])
        begin, end = int(sections[first_s][2]), int(sections[last_s][3])
        starts = [lv for lv in range(begin + 1, end + 1) if (lv - 1) % 3 == 0 and lv not in decorated]
        picks = [starts[len(starts) * (k + 1) // (PER_CHAPTER + 1)] for k in range(PER_CHAPTER)]
        own = []
        for k, level in enumerate(picks):
            fid = len(fish_rows) + 1
            if cid == 1 and k == 0:
                level = -1
            kind = (fid - 1) % len(KINDS)
            title, desc = "TID_FISH_%02d_TITLE" % fid, "TID_FISH_%02d_DESC" % fid
            booster = BOOSTERS[(fid - 1) % len(BOOSTERS)]
            fish_rows.append([str(fid), NAMES[kind], "Fish/fish_%03d" % fid, "Icon/fish_%03d" % fid, str(level),
                              "1.0", "1.0", "%.2f" % (0.72 + 0.04 * (kind % 4)), title, desc, "coin", str(40 + 10 * k),
                              booster, "1", "", "0", "coin", "5", "15"])
            own.append(fid)
            fish_unlock.append((fid, level, cid, kind))
        before = [chapter_fish[cid - 1][-1]] if cid > 1 else []
        chapter_fish[cid] = before + own
    section_fish = {}
    for sid, r in sections.items():
        begin = int(r[2])
        unlocked = [fid for fid, level, _, _ in fish_unlock if level <= begin]
        section_fish[sid] = unlocked[-SECTION_FISH:]
    return chapters, fish_rows, chapter_fish, section_fish, fish_unlock


def main():
    SPRITES.mkdir(parents=True, exist_ok=True)
    FISH.mkdir(parents=True, exist_ok=True)
    TREE.parent.mkdir(parents=True, exist_ok=True)
    for k in range(len(KINDS)):
        (SPRITES / ("kind_%d_tail.svg" % (k + 1))).write_text(tail_svg(k))
        (SPRITES / ("kind_%d_fin.svg" % (k + 1))).write_text(fin_svg(k))
    (SPRITES / "eye.svg").write_text(eye_svg())
    TREE.write_text(json.dumps(still_tree(), indent=1) + "\n")
    for group in GROUPS:
        chapters, fish_rows, chapter_fish, section_fish, fish_unlock = plan(group)
        write_rows(TABLES / group / "fish.tsv", fish_rows)
        rows = read_rows(TABLES / group / "chapter.tsv")
        for r in rows:
            r[11] = ",".join(map(str, chapter_fish[int(r[0])]))
        write_rows(TABLES / group / "chapter.tsv", rows)
        rows = read_rows(TABLES / group / "section.tsv")
        for r in rows:
            r[10] = ",".join(map(str, section_fish[int(r[0])]))
        write_rows(TABLES / group / "section.tsv", rows)
        strings = TABLES / group / "string.tsv"
        text = strings.read_text()
        have = {line.split("\t")[0] for line in text.split("\n") if line}
        extra = []
        for fid, _, cid, kind in fish_unlock:
            title, desc = "TID_FISH_%02d_TITLE" % fid, "TID_FISH_%02d_DESC" % fid
            name = NAMES[kind].title() if fid <= len(KINDS) else "%s %d" % (NAMES[kind].title(), (fid - 1) // len(KINDS) + 1)
            place = PLACES[(cid - 1) % len(PLACES)]
            if title not in have:
                extra.append([title, "fish %02d title" % fid, name, ZH_NAMES[kind] + ("" if fid <= len(KINDS) else str((fid - 1) // len(KINDS) + 1))])
            if desc not in have:
                extra.append([desc, "fish %02d desc" % fid, "The %s loves the %s." % (NAMES[kind], place),
                              "%s喜欢%s。" % (ZH_NAMES[kind], "这片水域")])
        if extra:
            if not text.endswith("\n"):
                text += "\n"
            strings.write_text(text + "".join("\t".join(r) + "\n" for r in extra))
    # Assets follow group 0's rows (every group has the same fish).
    _, fish_rows, _, _, fish_unlock = plan(GROUPS[0])
    for fid, _, cid, kind in fish_unlock:
        (SPRITES / ("fish_%03d_body.svg" % fid)).write_text(body_svg(kind, cid, (fid - 1) % PER_CHAPTER))
        (FISH / ("fish_%03d.prefab" % fid)).write_text(json.dumps(fish_prefab(fid, kind, cid)) + "\n")
        (ICON / ("fish_%03d.prefab" % fid)).write_text(json.dumps(icon_prefab(fid, kind, cid)) + "\n")


if __name__ == "__main__":
    main()
