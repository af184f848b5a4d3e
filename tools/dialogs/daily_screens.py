"""The daily challenge's calendar ("Daily_Challenge_Dialog") and its clear dialog ("Daily_Challenge_Clear"),
with their art drawn as SVG in the palette of resources/UI/palette.json: the day cells and their states, the
shell of a passed day, the vertical progress bar with its reward marks, the 24 month badges (open and
locked) under "Textures/Daily/". Used by make_dialog_resources.py; the 1080 x 1920 canvas keeps 60 px of
margin."""
import json
import math
from pathlib import Path

from common_screens import CREAM, NAVY, NAVY_SOFT, TITLE_FONT, button, dialog_root, node, rect, ref, sprite, stretch, text

P = json.loads(Path("resources/UI/palette.json").read_text())
ART = Path("resources/Textures/Daily")
DAILY = "Textures/Daily/"
CELL = 112
GAP = 8
OPEN_LENGTH = 0.3
CLEAR_OPEN_LENGTH = 1.2


# --- art --------------------------------------------------------------------------------------

def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{d}\n{body}\n</svg>\n'


def grad(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def shell_path(cx, cy, r):
    """A scallop shell: a fan of ribs over a small hinge."""
    ribs = 7
    pts = []
    for i in range(ribs * 2 + 1):
        a = math.pi + i * math.pi / (ribs * 2)
        rr = r if i % 2 == 0 else r * 0.9
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a) * 0.9:.1f}")
    fan = f'M{cx - r:.1f},{cy:.1f} L' + " L".join(pts) + f' L{cx + r * 0.25:.1f},{cy + r * 0.35:.1f} L{cx - r * 0.25:.1f},{cy + r * 0.35:.1f} Z'
    lines = "".join(
        f'<line x1="{cx:.1f}" y1="{cy + r * 0.3:.1f}" x2="{cx + r * 0.85 * math.cos(math.pi + k * math.pi / ribs):.1f}" '
        f'y2="{cy + r * 0.8 * math.sin(math.pi + k * math.pi / ribs):.1f}" stroke="{P["orange_shade"]}" stroke-width="{r * 0.06:.1f}" '
        f'stroke-linecap="round" opacity="0.55"/>' for k in range(1, ribs))
    return fan, lines


def shell(size, fill_top, fill_bottom, name):
    c = size / 2
    fan, lines = shell_path(c, c * 1.05, size * 0.42)
    return svg(size, size, f'<path d="{fan}" fill="url(#{name})" stroke="{P["orange_shade"]}" stroke-width="{size * 0.04:.1f}" '
                           f'stroke-linejoin="round"/>{lines}', grad(name, fill_top, fill_bottom))


def cell(fill, edge):
    return svg(CELL, CELL, f'<rect x="4" y="4" width="{CELL - 8}" height="{CELL - 8}" rx="22" fill="{fill}" '
                           f'stroke="{edge}" stroke-width="4"/>')


def ring(color, width):
    return svg(CELL, CELL, f'<rect x="{width / 2 + 1}" y="{width / 2 + 1}" width="{CELL - width - 2}" height="{CELL - width - 2}" '
                           f'rx="24" fill="none" stroke="{color}" stroke-width="{width}"/>')


def dot():
    return svg(24, 24, f'<circle cx="12" cy="12" r="8" fill="{P["orange_bottom"]}"/>')


def coin():
    return svg(96, 96, f'<circle cx="48" cy="50" r="40" fill="{P["gold_shade"]}"/><circle cx="48" cy="46" r="40" '
                       f'fill="url(#c)"/><circle cx="48" cy="46" r="27" fill="none" stroke="{P["gold_shade"]}" '
                       f'stroke-width="5"/><rect x="41" y="30" width="14" height="32" rx="6" fill="{P["gold_shade"]}"/>',
               grad("c", P["gold_light"], P["gold"]))


def tick():
    return svg(60, 60, f'<circle cx="30" cy="30" r="27" fill="{P["green_bottom"]}" stroke="{P["white"]}" stroke-width="4"/>'
                       f'<path d="M17 31 L26 40 L44 21" fill="none" stroke="{P["white"]}" stroke-width="7" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>')


def bar_back():
    return svg(40, 400, f'<rect x="4" y="4" width="32" height="392" rx="16" fill="{P["navy_deep"]}" '
                        f'stroke="{P["navy_soft"]}" stroke-width="4"/>')


def bar_fill():
    return svg(40, 400, f'<rect x="8" y="8" width="24" height="384" rx="12" fill="url(#f)"/>',
               grad("f", P["orange_top"], P["orange_bottom"]))


def arrow(direction):
    body = ("M58 22 L30 48 L58 74" if direction == "left" else "M38 22 L66 48 L38 74")
    return svg(96, 96, f'<circle cx="48" cy="48" r="44" fill="{P["navy_soft"]}"/><path d="{body}" fill="none" '
                       f'stroke="{P["cream"]}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>')


def back():
    return svg(96, 96, f'<circle cx="48" cy="48" r="44" fill="{P["navy_soft"]}"/><path d="M56 24 L30 48 L56 72 M32 48 L72 48" '
                       f'fill="none" stroke="{P["cream"]}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')


def tag():
    return svg(220, 80, f'<rect x="4" y="4" width="212" height="72" rx="36" fill="{P["navy_deep"]}" '
                        f'stroke="{P["gold"]}" stroke-width="4"/>')


def burst():
    rays = "".join(
        f'<polygon points="150,150 {150 + 150 * math.cos(a - 0.12):.1f},{150 + 150 * math.sin(a - 0.12):.1f} '
        f'{150 + 150 * math.cos(a + 0.12):.1f},{150 + 150 * math.sin(a + 0.12):.1f}" fill="{P["gold_light"]}" opacity="0.6"/>'
        for a in [i * math.pi / 6 for i in range(12)])
    return svg(300, 300, rays + f'<circle cx="150" cy="150" r="60" fill="{P["star"]}" opacity="0.8"/>')


# The month badges: a medal of the month's hue with its number; the locked one is grey behind a padlock.
HUES = [("blue_top", "blue_bottom"), ("purple_top", "purple_bottom"), ("green_top", "green_bottom"),
        ("orange_top", "orange_bottom"), ("red_top", "red_bottom"), ("gold_light", "gold"),
        ("blue_top", "purple_bottom"), ("green_top", "blue_bottom"), ("orange_top", "red_bottom"),
        ("gold_light", "orange_bottom"), ("purple_top", "blue_bottom"), ("red_top", "purple_bottom")]


def badge(month, opened):
    top, bottom = (P[HUES[month - 1][0]], P[HUES[month - 1][1]]) if opened else (P["grey_top"], P["grey_bottom"])
    edge = P["gold"] if opened else P["grey_shade"]
    petals = "".join(
        f'<circle cx="{80 + 58 * math.cos(i * math.pi / 6):.1f}" cy="{84 + 58 * math.sin(i * math.pi / 6):.1f}" r="18" fill="{edge}"/>'
        for i in range(12))
    body = (petals + f'<circle cx="80" cy="84" r="62" fill="url(#b)" stroke="{edge}" stroke-width="6"/>'
            f'<circle cx="80" cy="84" r="44" fill="none" stroke="{P["white"]}" stroke-opacity="0.5" stroke-width="4"/>'
            f'<text x="80" y="100" font-family="sans-serif" font-weight="bold" font-size="46" text-anchor="middle" '
            f'fill="{P["white"]}">{month}</text>')
    if not opened:
        body += (f'<rect x="92" y="104" width="52" height="42" rx="8" fill="{P["navy_soft"]}"/>'
                 f'<path d="M104 106 V94 A14 14 0 0 1 132 94 V106" fill="none" stroke="{P["navy_soft"]}" stroke-width="7"/>')
    return svg(160, 160, body, grad("b", top, bottom))


def sprites():
    art = {
        "cell_open": cell(P["cream"], P["cream_edge"]),
        "cell_future": cell(P["navy_soft"], P["navy_soft"]),
        "cell_passed": cell(P["cream_shade"], P["gold"]),
        "ring_today": ring(P["orange_bottom"], 8),
        "ring_selected": ring(P["blue_bottom"], 10),
        "dot_open": dot(),
        "shell": shell(120, P["orange_top"], P["orange_bottom"], "s"),
        "shell_small": shell(64, P["orange_top"], P["orange_bottom"], "s"),
        "coin": coin(),
        "tick": tick(),
        "bar_back": bar_back(),
        "bar_fill": bar_fill(),
        "arrow_left": arrow("left"),
        "arrow_right": arrow("right"),
        "back": back(),
        "tag": tag(),
        "burst": burst(),
    }
    for m in range(1, 13):
        art[f"badge_{m:02d}_open"] = badge(m, True)
        art[f"badge_{m:02d}_lock"] = badge(m, False)
    return art


def write_art():
    ART.mkdir(parents=True, exist_ok=True)
    for name, body in sprites().items():
        (ART / f"{name}.svg").write_text(body)


# --- scene helpers ----------------------------------------------------------------------------

def img(name, **extra):
    c = {"type": "Image", "sprite": DAILY + name, "raycastTarget": False}
    c.update(extra)
    return c


def clip(name, length, tracks, loop=False):
    c = {"name": name, "length": length, "tracks": tracks}
    if loop:
        c["loop"] = True
    return c


def scale(path, *keys):
    return {"path": path, "property": "scale", "keys": list(keys)}


def alpha(path, *keys):
    return {"path": path, "property": "alpha", "keys": list(keys)}


def anim(*clips, default=None):
    c = {"type": "Animation", "playAutomatically": False, "clips": list(clips)}
    if default:
        c["defaultClip"] = default
    return c


# --- calendar ---------------------------------------------------------------------------------

def calendar_cell(base):
    b = base + "/calendarItem"
    label = lambda name, color, active: node(name, stretch(), [], [
        node("num", stretch((0, 10, 0, 10)), [text("1", 44, color, TITLE_FONT)])], active=active)
    clicks = anim(clip("challenge_date_click", 0.25, [scale("", 0, 1, 1, 0.1, 0.88, 0.88, 0.25, 1, 1)]),
                  clip("challenge_date_idle", 1.2, [scale("", 0, 1, 1, 0.6, 1.04, 1.04, 1.2, 1, 1)], loop=True))
    o = b + "/button/"
    view = {"type": "CalendarItem", "button": ref(b + "/button"), "selector": ref(o + "selector"),
            "goToday": ref(o + "goToday"), "goSelected": ref(o + "goSelected"), "goPassed": ref(o + "goPassed"),
            "goUnpass": ref(o + "goUnpass"), "goNormal": ref(o + "goNormal"), "goFinish": ref(o + "goFinish"),
            "goUnfinish": ref(o + "goUnfinish")}
    return node("calendarItem", rect(size=(CELL, CELL)), [view], [
        node("button", stretch(), [img("cell_open", raycastTarget=True), {"type": "Button", "targetGraphic": ref(b + "/button")},
                                   clicks], [
            node("goNormal", stretch(), [img("cell_future")], [
                node("num", stretch((0, 10, 0, 10)), [text("1", 44, "#9AA6C8FF", TITLE_FONT)])], active=False),
            label("goUnfinish", NAVY, False),
            node("goFinish", stretch(), [img("cell_passed")], [
                node("num", rect((0, 1), (0, 1), (60, 40), (32, -24)), [text("1", 30, NAVY_SOFT, TITLE_FONT)])],
                 active=False),
            node("goUnpass", rect((0.5, 0), (0.5, 0), (20, 20), (0, 18)), [img("dot_open")], active=False),
            node("goPassed", rect(size=(76, 76), pos=(4, -6)), [img("shell_small")], active=False),
            node("goToday", stretch(), [img("ring_today")], active=False),
            node("goSelected", stretch(), [img("ring_selected")], active=False),
            node("selector", stretch((-6, -6, -6, -6)), [img("ring_selected")], active=False),
        ]),
    ], active=False)


def reward_mark(base, name, final):
    b = f"{base}/{name}"
    clips = anim(clip("rewardMark_in", 0.35, [scale("imgIcon", 0, 1, 1, 0.15, 1.3, 1.3, 0.35, 1, 1)]),
                 clip("rewardMark_icon_in", 0.6, [scale("imgIcon", 0, 0.6, 0.6, 0.35, 1.25, 1.25, 0.6, 1, 1)]),
                 clip("rewardMark_icon_stand", 2.0, [scale("imgIcon", 0, 1, 1, 1.0, 1.06, 1.06, 2.0, 1, 1)], loop=True))
    view = {"type": "DailyChallengeItemView", "imgIcon": ref(b + "/imgIcon"), "txtNum": ref(b + "/scaleLabelRoot/txtNum"),
            "imgCollectedMark": ref(b + "/imgCollectedMark"),
            "txtRewardCound": ref(b + "/scaleLabelRoot/txtRewardCound"), "btnClick": ref(b),
            "scaleLabelRoot": ref(b + "/scaleLabelRoot")}
    icon_size = (96, 96) if final else (60, 60)
    labels = [node("txtNum", rect((0, 0.5), (0, 0.5), (64, 40), (-40, 0)), [text("5", 30, CREAM, TITLE_FONT)])]
    labels.append(node("txtRewardCound", rect(size=(110, 34), pos=(0, -50 if final else -38)), [text("100", 26, CREAM)]))
    return node(name, rect(size=(110, 110)), [view, {"type": "Image", "color": "#00000000", "raycastTarget": True},
                                             {"type": "Button", "targetGraphic": ref(b)}, clips], [
        node("imgIcon", rect(size=icon_size), [img("coin" if not final else "badge_01_lock", preserveAspect=True)]),
        node("imgCollectedMark", rect(size=(40, 40), pos=(30, -26)), [img("tick")], active=False),
        node("scaleLabelRoot", stretch(), [{"type": "CanvasGroup"}], labels),
    ], active=False)


def calendar_dialog():
    p = "Panel"
    grid_w = CELL * 7 + GAP * 6
    grid_h = CELL * 6 + GAP * 5
    left = 60 + grid_w / 2 - 540
    header = node("Header", rect((0.5, 1), (0.5, 1), (960, 220), (0, -170)), [], [
        button("btnBack", rect((0, 0.5), (0, 0.5), (96, 96), (48, 90)), "btn_blue", path=p + "/Header"),
        node("year", rect(size=(400, 60), pos=(0, 70)), [text("2024", 44, "#C9D6EEFF", TITLE_FONT)]),
        node("month", rect(size=(560, 96), pos=(0, 0)), [text("March", 76, CREAM, TITLE_FONT)]),
        node("btnPreMonth", rect(size=(96, 96), pos=(-300, 0)),
             [img("arrow_left", raycastTarget=True), {"type": "Button", "targetGraphic": ref(p + "/Header/btnPreMonth")}]),
        node("btnNextMonth", rect(size=(96, 96), pos=(300, 0)),
             [img("arrow_right", raycastTarget=True), {"type": "Button", "targetGraphic": ref(p + "/Header/btnNextMonth")}]),
    ])
    # The back button is the common blue one with an arrow drawn over it.
    header["children"][0]["children"] = [node("arrow", stretch((10, 10, 10, 10)), [img("back")])]
    days = node("Weekdays", rect((0.5, 1), (0.5, 1), (grid_w, 50), (left, -330)), [
        {"type": "HorizontalLayoutGroup", "spacing": GAP, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [node(f"d{i}", rect(size=(CELL, 50)), [text(d, 32, "#9AA6C8FF", TITLE_FONT)]) for i, d in enumerate("SMTWTFS")])
    g = p + "/dateGridGroup"
    grid = node("calendarParent", rect((0.5, 1), (0.5, 1), (grid_w, grid_h), (0, -grid_h / 2)), [
        {"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [GAP, GAP], "constraint": 1,
         "constraintCount": 7, "childAlignment": 1}])
    date_group = node("dateGridGroup", rect((0.5, 1), (0.5, 1), (grid_w, grid_h), (left, -370)),
                      [{"type": "CanvasGroup"}], [grid, calendar_cell(g),
                                                 node("placeholder", rect(size=(CELL, CELL)), [], active=False)])
    date_group["transform"]["pivot"] = [0.5, 1]

    bar_h = grid_h - 40
    pb = p + "/progressBarGroup/pbGroup"
    bar = node("progressBar", rect(size=(40, bar_h), pos=(0, 0)),
               [img("bar_back"), {"type": "Slider", "direction": 2, "value": 0, "interactable": False,
                                  "fillRect": ref(pb + "/progressBar/Fill")}], [
        node("Fill", stretch(), [img("bar_fill")])])
    bar_group = node("progressBarGroup", rect((1, 1), (1, 1), (120, grid_h + 120), (-84, -370 - grid_h / 2 - 20)),
                     [{"type": "CanvasGroup"}], [
        node("pbGroup", stretch(), [{"type": "CanvasGroup"}], [
            bar,
            node("progressLabel", rect(size=(100, 50), pos=(0, -bar_h / 2 - 40)), [text("0", 40, CREAM, TITLE_FONT)]),
        ]),
        node("dynamicRoot", stretch(), []),
        reward_mark(p + "/progressBarGroup/dynamicRoot", "markRewardItem", False),
        reward_mark(p + "/progressBarGroup", "markRewardItemFinal", True),
    ])
    shell_clips = anim(clip("shell_fly_in", 0.3, [scale("", 0, 0.2, 0.2, 0.3, 1.4, 1.4)]),
                       clip("shell_fly_out", 0.3, [scale("", 0, 1, 1, 0.15, 1.3, 1.3, 0.3, 0, 0)]))
    fly = node("fxFlyObject", rect(size=(100, 100)), [img("shell"), shell_clips], active=False)
    final_fx = node("fxFinalReward", rect((1, 1), (1, 1), (300, 300), (-84, -370 - 40)), [img("burst"),
                    anim(clip("fx_final_reward", 1.0, [scale("", 0, 0.3, 0.3, 0.5, 1.2, 1.2, 1.0, 1.4, 1.4),
                                                       alpha("", 0, 1, 1.0, 0)]), default="fx_final_reward")],
                    active=False)

    play_y = -370 - grid_h - 170
    pg = p + "/playGroup"
    play = button("btnPlay", rect(size=(420, 140), pos=(0, 0)), "btn_green", "Play", 60, path=pg)
    play["components"].append({"type": "Controlstyle", "Configs": [
        {"ID": "green", "Image": "Sprites/Common/btn_green"}, {"ID": "blue", "Image": "Sprites/Common/btn_blue"}]})
    cost = node("dailyCost", rect(size=(220, 80), pos=(0, 120)), [img("tag")], [
        node("coin", rect((0, 0.5), (0, 0.5), (56, 56), (44, 0)), [img("coin")]),
        node("txtCost", stretch((80, 6, 20, 10)), [text("150", 40, CREAM, TITLE_FONT)])], active=False)
    v = pg + "/tbVideo"
    vb = v + "/button"
    timer = {"type": "TimerButton", "button": ref(vb), "imgIcon": ref(vb + "/icon"),
             "txtTimer": ref(vb + "/rootTimer/txtTimer"), "rootTimer": ref(vb + "/rootTimer"),
             "rootNormal": ref(vb + "/rootNormal"), "TimeFormat": "mm\\:ss"}
    video = node("tbVideo", rect(size=(300, 120), pos=(380, 0)), [timer], [
        node("button", stretch(), [sprite("btn_orange", True, raycastTarget=True),
                                   {"type": "Button", "targetGraphic": ref(vb)}], [
            node("icon", rect((0, 0.5), (0, 0.5), (72, 72), (56, 4)), [{"type": "Image", "sprite": "Sprites/Reward/icon_video",
                                                                         "raycastTarget": False}]),
            node("rootNormal", stretch((100, 10, 10, 14)), [], [node("txtFree", stretch(), [text("Free", 44, CREAM, TITLE_FONT)])]),
            node("rootTimer", stretch((100, 10, 10, 14)), [], [node("txtTimer", stretch(), [text("00:00", 40, CREAM)])],
                 active=False)])], active=False)
    play_group = node("playGroup", rect((0.5, 1), (0.5, 1), (1000, 300), (-100, play_y)), [], [cost, play, video],
                      active=False)
    passed_all = node("goPassedAll", rect((0.5, 1), (0.5, 1), (900, 120), (-60, play_y)), [
        text("Every open day of this month is done!", 40, CREAM)], active=False)

    view = {"type": "DailyChallengeView", "btnPlay": ref(pg + "/btnPlay"), "btnBack": ref(p + "/Header/btnBack"),
            "btnPreMonth": ref(p + "/Header/btnPreMonth"), "btnNextMonth": ref(p + "/Header/btnNextMonth"),
            "year": ref(p + "/Header/year"), "month": ref(p + "/Header/month"),
            "calendarParent": ref(g + "/calendarParent"), "calendarItem": ref(g + "/calendarItem"),
            "placeholder": ref(g + "/placeholder"), "dailyCost": ref(pg + "/dailyCost"),
            "markRewardItem": ref(p + "/progressBarGroup/dynamicRoot/markRewardItem"),
            "markRewardItemFinal": ref(p + "/progressBarGroup/markRewardItemFinal"),
            "progressBar": ref(pb + "/progressBar"), "progressLabel": ref(pb + "/progressLabel"),
            "fxFinalReward": ref(p + "/fxFinalReward"), "fxFlyObject": ref(p + "/fxFlyObject"),
            "pbGroup": ref(pb), "progressBarGroup": ref(p + "/progressBarGroup"), "dateGridGroup": ref(g),
            "dynamicRoot": ref(p + "/progressBarGroup/dynamicRoot"), "tbVideo": ref(v), "goBook": ref(p + "/goBook"),
            "goPassedAll": ref(p + "/goPassedAll"), "bbg": ref(p + "/bbg")}
    # The coin mark's template sits under dynamicRoot, where its copies go; the badge's beside it.
    bar_group["children"][1]["children"] = [bar_group["children"].pop(2)]
    panel = node(p, stretch(), [{"type": "Image", "color": "#1D2C63FF", "raycastTarget": True}, {"type": "CanvasGroup"}], [
        header, days, date_group, bar_group, final_fx, play_group, passed_all, fly,
        node("goBook", rect(), [], active=False), node("bbg", rect(), [], active=False)])
    clips = anim(clip("daily_challenge_open", OPEN_LENGTH, [alpha(p, 0, 0, OPEN_LENGTH, 1)]),
                 clip("daily_challenge_close", 0.2, [alpha(p, 0, 1, 0.2, 0)]))
    return dialog_root("Daily_Challenge_Dialog", [view, {"type": "CanvasGroup"}, clips], [panel])


# --- clear ------------------------------------------------------------------------------------

def clear_dialog():
    p = "Panel"
    s = p + "/starAnim"
    star_clips = anim(clip("daily_clear_open", CLEAR_OPEN_LENGTH, [
        scale(s + "/shell", 0, 0, 0, 0.5, 1.2, 1.2, 0.8, 1, 1),
        alpha(s + "/Date", 0, 0, 0.7, 0, 1.0, 1),
        scale(p + "/txtTitle", 0, 0.6, 0.6, 0.4, 1.05, 1.05, 0.6, 1, 1)]))
    star = node("starAnim", rect(size=(520, 520), pos=(0, 180)),
                [{"type": "DailyChallengeStarAnim", "month": ref(s + "/Date/month"), "day": ref(s + "/Date/day")}], [
        node("burst", rect(size=(520, 520)), [img("burst")]),
        node("shell", rect(size=(320, 320)), [img("shell")]),
        node("Date", rect(size=(320, 200), pos=(0, -230)), [{"type": "CanvasGroup"}], [
            node("month", rect(size=(320, 60), pos=(0, 40)), [text("", 40, CREAM, TITLE_FONT)]),
            node("day", rect(size=(320, 80), pos=(0, -20)), [text("", 60, CREAM, TITLE_FONT)])])])
    view = {"type": "DailyChallengeClearView", "starAnim": ref(s), "btnExtra": ref(p + "/btnExtra"),
            "btnDict": ref(p + "/btnDict"), "btnContinue": ref(p + "/btnContinue"), "txtYear": ref(p + "/txtYear"),
            "txtMonth": ref(p + "/txtMonth")}
    panel = node(p, stretch(), [{"type": "Image", "color": "#1D2C63FF", "raycastTarget": True}], [
        node("txtTitle", rect(size=(900, 120), pos=(0, 640)), [text("Daily challenge cleared!", 68, CREAM, TITLE_FONT)]),
        star,
        node("txtYear", rect(size=(800, 90), pos=(0, -170)), [text("", 56, "#FFE07AFF", TITLE_FONT)]),
        node("txtMonth", rect(size=(800, 60), pos=(0, -240)), [text("", 36, "#C9D6EEFF")], active=False),
        button("btnExtra", rect(size=(140, 140), pos=(-380, -700)), "btn_orange", "+", 60, path=p),
        button("btnDict", rect(size=(320, 120), pos=(0, -420)), "btn_blue", "Dictionary", 46, path=p),
        button("btnContinue", rect(size=(460, 140), pos=(0, -600)), "btn_green", "Continue", 58, path=p),
    ])
    return dialog_root("Daily_Challenge_Clear", [view, star_clips], [panel])


def screens():
    """Resource path -> scene tree."""
    return {"Dialogs/Daily_Challenge_Dialog": calendar_dialog(), "Dialogs/Daily_Challenge_Clear": clear_dialog()}
