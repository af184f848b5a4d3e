"""Layout and art of the map screen ("Main_Map_Dialog"): a transparent touch area over the chapter map,
the level badge, chapter tip and coin counter at the top, the side buttons (settings, beginner pack, daily, coin
video, feeding), the map book and decoration rewards at the bottom corners, the two focus buttons
with the player's portrait, the two chapter buttons the screen pins to the map's ends, the pointing
finger, the decoration talk bubble and the album bubble. The art is SVG in the palette of
resources/UI/palette.json, written to resources/Sprites/MapScreen. Used by make_dialog_resources.py;
the 1080 x 1920 canvas keeps 40 px of margin."""
import json
from pathlib import Path

from common_screens import CREAM, NAVY, TITLE_FONT, dialog_root, node, rect, ref, stretch, text
from intro_targets import intro_target
from round_art import P, grad, svg
from round_screens import animation, clip as clip_of, track

ART = Path("resources/Sprites/MapScreen")
SPR = "Sprites/MapScreen/"
HUD = "Hud"


def round_button(colour):
    """A round button face with a lip and a shine, 160 x 160."""
    top, bottom, shade = P[colour + "_top"], P[colour + "_bottom"], P[colour + "_shade"]
    return svg(160, 160, f'<circle cx="80" cy="88" r="70" fill="{P["shadow"]}" fill-opacity="0.35"/>'
                         f'<circle cx="80" cy="84" r="70" fill="{shade}"/>'
                         f'<circle cx="80" cy="78" r="70" fill="url(#g)"/>'
                         f'<ellipse cx="80" cy="38" rx="42" ry="14" fill="{P["white"]}" fill-opacity="0.35"/>',
               grad("g", top, bottom))


def icon(body, w=96, h=96):
    return svg(w, h, body)


def icons():
    c, n, g, o, r = P["cream"], P["navy"], P["gold"], P["orange_bottom"], P["red_bottom"]
    return {
        "icon_settings": icon(f'<circle cx="48" cy="48" r="30" fill="none" stroke="{c}" stroke-width="14" '
                              f'stroke-dasharray="12 7.7"/><circle cx="48" cy="48" r="20" fill="none" stroke="{c}" '
                              f'stroke-width="8"/>'),
        "icon_daily": icon(f'<rect x="14" y="20" width="68" height="62" rx="10" fill="{c}"/>'
                           f'<rect x="14" y="20" width="68" height="18" rx="8" fill="{P["red_top"]}"/>'
                           f'<rect x="28" y="10" width="8" height="20" rx="4" fill="{n}"/>'
                           f'<rect x="60" y="10" width="8" height="20" rx="4" fill="{n}"/>'
                           f'<path d="M32 60 l10 10 l22 -22" stroke="{P["green_bottom"]}" stroke-width="8" '
                           f'fill="none" stroke-linecap="round" stroke-linejoin="round"/>'),
        "icon_video": icon(f'<rect x="10" y="24" width="56" height="48" rx="10" fill="{c}"/>'
                           f'<path d="M66 40 l22 -12 v40 l-22 -12 z" fill="{c}"/>'
                           f'<circle cx="38" cy="48" r="12" fill="{g}"/>'),
        "icon_feed": icon(f'<path d="M20 34 h56 l-8 48 h-40 z" fill="{c}"/>'
                          f'<rect x="16" y="26" width="64" height="12" rx="6" fill="{P["cream_edge"]}"/>'
                          f'<circle cx="38" cy="18" r="6" fill="{o}"/><circle cx="52" cy="12" r="5" fill="{o}"/>'
                          f'<circle cx="60" cy="22" r="5" fill="{o}"/>'),
        "icon_gift": icon(f'<rect x="14" y="40" width="68" height="44" rx="6" fill="{c}"/>'
                          f'<rect x="10" y="28" width="76" height="18" rx="6" fill="{P["cream_edge"]}"/>'
                          f'<rect x="42" y="28" width="12" height="56" fill="{r}"/>'
                          f'<path d="M48 28 c-20 -22 -34 -4 -14 0 z M48 28 c20 -22 34 -4 14 0 z" fill="{r}"/>'),
        "icon_book": icon(f'<path d="M14 20 q17 -8 34 4 v60 q-17 -12 -34 -4 z" fill="{c}"/>'
                          f'<path d="M82 20 q-17 -8 -34 4 v60 q17 -12 34 -4 z" fill="{P["cream_shade"]}"/>'
                          f'<path d="M48 24 v60" stroke="{P["cream_edge"]}" stroke-width="4"/>'),
        "icon_crown": icon(f'<path d="M12 74 l6 -46 l18 20 l12 -30 l12 30 l18 -20 l6 46 z" fill="{g}" '
                           f'stroke="{P["gold_shade"]}" stroke-width="4" stroke-linejoin="round"/>'
                           f'<circle cx="48" cy="54" r="7" fill="{r}"/>'),
        "icon_lock": icon(f'<rect x="20" y="42" width="56" height="44" rx="10" fill="{P["grey_top"]}"/>'
                          f'<path d="M32 42 v-10 a16 16 0 0 1 32 0 v10" stroke="{P["grey_top"]}" stroke-width="10" '
                          f'fill="none"/><circle cx="48" cy="62" r="7" fill="{P["grey_shade"]}"/>'),
        "icon_cloud": icon(f'<path d="M26 70 a16 16 0 0 1 2 -32 a22 22 0 0 1 42 4 a14 14 0 0 1 0 28 z" fill="{c}"/>'
                           f'<path d="M48 44 v22 m-10 -10 l10 10 l10 -10" stroke="{P["blue_bottom"]}" '
                           f'stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'),
        "arrow_next": icon(f'<path d="M30 18 l36 30 l-36 30" stroke="{c}" stroke-width="16" fill="none" '
                           f'stroke-linecap="round" stroke-linejoin="round"/>'),
        "arrow_prev": icon(f'<path d="M66 18 l-36 30 l36 30" stroke="{c}" stroke-width="16" fill="none" '
                           f'stroke-linecap="round" stroke-linejoin="round"/>'),
        "icon_decor_reward": icon(f'<circle cx="48" cy="52" r="32" fill="{g}" stroke="{P["gold_shade"]}" '
                                  f'stroke-width="5"/><path d="M48 32 l6 13 l14 1 l-11 9 l4 14 l-13 -8 l-13 8 l4 -14 '
                                  f'l-11 -9 l14 -1 z" fill="{P["gold_light"]}"/>'),
        "icon_coin": icon(f'<circle cx="48" cy="52" r="36" fill="{P["gold_shade"]}"/>'
                          f'<circle cx="48" cy="48" r="36" fill="{g}"/>'
                          f'<circle cx="48" cy="48" r="24" fill="none" stroke="{P["gold_light"]}" stroke-width="6"/>'
                          f'<rect x="42" y="34" width="12" height="28" rx="6" fill="{P["gold_shade"]}"/>'),
        "mark_new": icon(f'<circle cx="24" cy="24" r="20" fill="{r}" stroke="{c}" stroke-width="4"/>'
                         f'<rect x="21" y="11" width="6" height="17" rx="3" fill="{c}"/>'
                         f'<circle cx="24" cy="35" r="3.5" fill="{c}"/>', 48, 48),
        "finger": icon(f'<path d="M40 8 a9 9 0 0 1 18 0 v40 l20 6 a10 10 0 0 1 8 12 l-6 28 h-44 l-16 -30 '
                       f'a8 8 0 0 1 12 -8 l8 8 z" fill="{c}" stroke="{n}" stroke-width="5" stroke-linejoin="round"/>',
                       96, 100),
    }


def plates():
    """Stretchable plates (with their borders) and the bubbles' pointers."""
    c, edge, n = P["cream"], P["cream_edge"], P["navy"]
    out = {
        "badge": (svg(200, 120, f'<rect x="4" y="12" width="192" height="104" rx="50" fill="{P["shadow"]}" fill-opacity="0.35"/>'
                                f'<rect x="4" y="4" width="192" height="104" rx="50" fill="url(#g)" stroke="{P["blue_shade"]}" '
                                f'stroke-width="6"/>', grad("g", P["blue_top"], P["blue_bottom"])), [56, 56, 56, 56]),
        "tip_plate": (svg(120, 64, f'<rect x="0" y="0" width="120" height="64" rx="32" fill="{P["navy_deep"]}" '
                                   f'fill-opacity="0.6"/>'), [32, 30, 32, 30]),
        "bubble": (svg(120, 120, f'<rect x="4" y="8" width="112" height="108" rx="30" fill="{P["shadow"]}" fill-opacity="0.3"/>'
                                 f'<rect x="4" y="4" width="112" height="108" rx="30" fill="{c}" stroke="{edge}" '
                                 f'stroke-width="6"/>'), [40, 40, 40, 40]),
        "timer_plate": (svg(100, 48, f'<rect x="0" y="0" width="100" height="48" rx="24" fill="{P["navy_deep"]}" '
                                     f'fill-opacity="0.75"/>'), [24, 22, 24, 22]),
        "bar_back": (svg(100, 28, f'<rect x="0" y="0" width="100" height="28" rx="14" fill="{P["navy_deep"]}"/>'), [14, 12, 14, 12]),
        "bar_fill": (svg(100, 28, f'<rect x="0" y="0" width="100" height="28" rx="14" fill="{P["green_top"]}"/>'), [14, 12, 14, 12]),
    }
    pointers = {
        "pointer_down": svg(60, 40, f'<path d="M4 2 h52 l-26 34 z" fill="{c}" stroke="{edge}" stroke-width="5" '
                                    f'stroke-linejoin="round"/><rect x="6" y="0" width="48" height="6" fill="{c}"/>'),
        "pointer_up": svg(60, 40, f'<path d="M4 38 h52 l-26 -34 z" fill="{c}" stroke="{edge}" stroke-width="5" '
                                  f'stroke-linejoin="round"/><rect x="6" y="34" width="48" height="6" fill="{c}"/>'),
        "pointer_left": svg(40, 60, f'<path d="M38 4 v52 l-34 -26 z" fill="{c}" stroke="{edge}" stroke-width="5" '
                                    f'stroke-linejoin="round"/><rect x="34" y="6" width="6" height="48" fill="{c}"/>'),
        "pointer_right": svg(40, 60, f'<path d="M2 4 v52 l34 -26 z" fill="{c}" stroke="{edge}" stroke-width="5" '
                                     f'stroke-linejoin="round"/><rect x="0" y="6" width="6" height="48" fill="{c}"/>'),
        "focus_frame": svg(160, 160, f'<circle cx="80" cy="84" r="70" fill="{P["shadow"]}" fill-opacity="0.35"/>'
                                     f'<circle cx="80" cy="80" r="70" fill="{P["gold"]}" stroke="{P["gold_shade"]}" '
                                     f'stroke-width="6"/><circle cx="80" cy="80" r="56" fill="{n}"/>'),
        "focus_arrow_left": svg(60, 80, f'<path d="M50 6 l-40 34 l40 34 z" fill="{P["gold"]}" '
                                        f'stroke="{P["gold_shade"]}" stroke-width="5" stroke-linejoin="round"/>'),
        "focus_arrow_right": svg(60, 80, f'<path d="M10 6 l40 34 l-40 34 z" fill="{P["gold"]}" '
                                         f'stroke="{P["gold_shade"]}" stroke-width="5" stroke-linejoin="round"/>'),
        "mask_circle": svg(112, 112, f'<circle cx="56" cy="56" r="56" fill="{P["white"]}"/>'),
    }
    return out, pointers


def write_art():
    ART.mkdir(parents=True, exist_ok=True)
    for colour in ("blue", "green", "orange", "purple"):
        (ART / f"btn_round_{colour}.svg").write_text(round_button(colour))
    for name, body in icons().items():
        (ART / f"{name}.svg").write_text(body)
    sliced, pointers = plates()
    for name, (body, border) in sliced.items():
        (ART / f"{name}.svg").write_text(body)
        (ART / f"{name}.border.json").write_text(json.dumps({"border": border}))
    for name, body in pointers.items():
        (ART / f"{name}.svg").write_text(body)


# --- scene helpers ------------------------------------------------------------------------------

def img(name, sliced=False, raycast=False, **extra):
    c = {"type": "Image", "sprite": SPR + name, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = 1
    c.update(extra)
    return c


def clip(name, length, tracks, loop=False):
    return clip_of(name, length, *tracks, loop=loop)


def round_btn(name, transform, colour, icon_name, path, children=(), label=None):
    kids = [node("icon", rect(size=(96, 96), pos=(0, 6)), [img(icon_name)])]
    if label:
        kids.append(node("Label", rect((0.5, 0), (0.5, 0), (200, 48), (0, -6)),
                         [text(label, 30, CREAM, TITLE_FONT)]))
    kids += list(children)
    return node(name, transform, [img("btn_round_" + colour, raycast=True),
                                  {"type": "Button", "targetGraphic": ref(f"{path}/{name}")}], kids)


def timer_button(name, transform, colour, icon_name, path, label, clips=None, active=True):
    """A round countdown button: the label when ready, the countdown on a plate while waiting."""
    full = f"{path}/{name}"
    normal = node("rootNormal", rect((0.5, 0), (0.5, 0), (200, 48), (0, -6)),
                  [text(label, 30, CREAM, TITLE_FONT)])
    timer = node("rootTimer", rect((0.5, 0), (0.5, 0), (150, 48), (0, -6)), [img("timer_plate", True)],
                 [node("txtTimer", stretch(), [text("00:00", 30, CREAM)])], active=False)
    comps = [img("btn_round_" + colour, raycast=True), {"type": "Button", "targetGraphic": ref(full)},
             {"type": "TimerButton", "button": ref(full), "imgIcon": ref(full + "/icon"),
              "txtTimer": ref(full + "/rootTimer/txtTimer"), "rootTimer": ref(full + "/rootTimer"),
              "rootNormal": ref(full + "/rootNormal"), "TimeFormat": "mm\\:ss"}]
    if clips:
        comps.append(clips)
        comps[2]["anim"] = ref(full)
    return node(name, transform, comps, [node("icon", rect(size=(96, 96), pos=(0, 6)), [img(icon_name)]), normal, timer],
                active=active)


def top_left(x, y, size=160):
    return rect((0, 1), (0, 1), (size, size), (x, y))


def top_right(x, y, size=160):
    return rect((1, 1), (1, 1), (size, size), (x, y))


# --- parts --------------------------------------------------------------------------------------

def level_badge():
    p = HUD + "/btnLevel"
    number = node("textPlayLevel", rect((0, 0), (1, 1), (-150, -16), (58, 2)),
                  [text("1", 60, CREAM, TITLE_FONT)])
    word = node("Word", rect((0, 0.5), (0, 0.5), (140, 60), (84, 2)), [text("Level", 36, CREAM, TITLE_FONT)])
    crown = node("masterLevelIcon", rect((1, 0.5), (1, 0.5), (90, 90), (-80, 4)), [img("icon_crown")], active=False)
    badge = node("btnLevel", rect((0.5, 1), (0.5, 1), (340, 124), (0, -110)), [img("badge", True)], [word, number, crown])
    tips = node("Tips", rect((0.5, 1), (0.5, 1), (240, 60), (0, -208)), [img("tip_plate", True)],
                [node("Text", stretch(), [text("chapter1", 32, CREAM)])])
    return badge, tips, p


def coin_counter():
    """The player's coins under the chapter tip; section chests, decorations and fish fly their coins here."""
    p = HUD + "/Coins"
    return node("Coins", rect((0.5, 1), (0.5, 1), (250, 88), (0, -300)), [
        img("timer_plate", True),
        {"type": "VUserResLabel", "flyTarget": ref(p + "/Coin"), "label": ref(p + "/Count")}], [
        node("Coin", rect((0, 0.5), (0, 0.5), (84, 84), (40, 0)), [img("icon_coin")]),
        node("Count", rect((0, 0.5), (0, 0.5), (150, 72), (160, 0)), [text("0", 44, CREAM, TITLE_FONT)]),
    ])


def side_buttons():
    p = HUD
    setting = round_btn("btnSetting", top_left(110, -110), "blue", "icon_settings", p)
    pack_anim = animation(clip("beginner_pack_idle", 1.6, [track("btnPack/icon", "scale", 0, 1, 1, 0.8, 1.12, 1.12,
                                                                 1.6, 1, 1)], loop=True))
    pack = node("beginnerPackEntry", top_left(110, -300, 180), [pack_anim], [
        round_btn("btnPack", rect(size=(160, 160)), "purple", "icon_gift", p + "/beginnerPackEntry"),
        node("txtLeft", rect((0.5, 0), (0.5, 0), (170, 44), (0, -14)), [img("timer_plate", True)],
             [node("Text", stretch(), [text("00:00:00", 28, CREAM)])]),
    ], active=False)
    daily_btn = round_btn("btnDailyChanllenge", rect(size=(160, 160)), "orange", "icon_daily", p + "/DailyRoot",
                          [node("imgNew", rect((1, 1), (1, 1), (48, 48), (-18, -18)), [img("mark_new")], active=False)],
                          label="Daily")
    daily = intro_target(node("DailyRoot", top_right(-110, -110), [], [daily_btn]), "step15")
    video = node("VideoRoot", top_right(-110, -300), [], [
        timer_button("btnVideo", rect(size=(160, 160)), "green", "icon_video", p + "/VideoRoot", "Free")])
    feed_clips = animation(
        clip("Main_Map_feed_button_stand", 1.2, [track("icon", "scale", 0, 1, 1, 0.6, 1.1, 1.1, 1.2, 1, 1)], loop=True),
        clip("Main_Map_feed_button_pressed", 0.3, [track("", "scale", 0, 1, 1, 0.1, 0.86, 0.86, 0.3, 1, 1)]))
    feed = intro_target(node("FeedRoot", top_right(-110, -490), [], [
        timer_button("btnFeed", rect(size=(160, 160)), "blue", "icon_feed", p + "/FeedRoot", "Feed", feed_clips)],
                active=False), "step18")
    feed_arrow = node("feedArrow", top_right(-230, -490, 60), [img("pointer_right")], active=False)
    return [setting, pack, daily, video, feed, feed_arrow]


def bottom_buttons():
    p = HUD
    book_anim = animation(clip("unlock_animation", 0.5, [track("", "scale", 0, 0, 0, 0.3, 1.15, 1.15, 0.5, 1, 1)]))
    book = node("handbookButton", rect((0, 0), (0, 0), (180, 180), (120, 150)), [book_anim], [
        round_btn("btnBook", rect(size=(160, 160)), "orange", "icon_book", p + "/handbookButton", label="Book"),
        node("handbookNew", rect((1, 1), (1, 1), (48, 48), (-24, -20)), [img("mark_new")], active=False),
    ], active=False)
    reward = node("decoRewardButton", rect((1, 0), (1, 0), (180, 180), (-120, 150)), [], [
        timer_button("btnTakeAll", rect(size=(160, 160)), "green", "icon_decor_reward", p + "/decoRewardButton",
                     "Collect"),
    ], active=False)
    return [book, reward]


def focus_button(side):
    """The way back to the player's level: the portrait in a gold frame, an arrow towards the level."""
    left = side == "left"
    name = "focusLeftButton" if left else "focusRightButton"
    inner = "focus_left_button" if left else "focus_right_button"
    path = f"{HUD}/{name}"
    photo = "photoLeft" if left else "photoRight"
    disappear = clip("focus_left_button_disappear", 0.25, [track("", "scale", 0, 1, 1, 0.25, 0, 0)])
    appear = clip("focus_left_button_appear", 0.25, [track("", "scale", 0, 0, 0, 0.25, 1, 1)])
    arrow = node("arrow", rect(size=(60, 80), pos=(-92 if left else 92, 0)),
                 [img("focus_arrow_" + side)])
    mask = node("mask", rect(size=(112, 112)), [img("mask_circle"), {"type": "Mask", "showMaskGraphic": False}],
                [node(photo, stretch(), [{"type": "Image", "sprite": "portraits/portrait_default", "raycastTarget": False}])])
    body = node(inner, stretch(), [img("focus_frame"), animation(disappear, appear)], [arrow, mask])
    anchor = (0, 0.5) if left else (1, 0.5)
    return node(name, rect(anchor, anchor, (160, 160), (110 if left else -110, -220)),
                [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                 {"type": "Button", "targetGraphic": ref(path)}], [body], active=False)


def chapter_button(name, is_next):
    path = f"{HUD}/{name}"
    label = "Next" if is_next else "Back"
    bar = node("bar", rect((0.5, 0), (0.5, 0), (140, 28), (0, 12)), [img("bar_back", True)],
               [node("fill", stretch(), [img("bar_fill", True, imageType=3, fillMethod=0, fillAmount=0)])])
    bar["components"].append({"type": "ImageProgress", "progressImg": ref(path + "/Downloading/bar/fill")})
    states = [
        node("Normal", stretch(), [], [node("arrow", rect(size=(96, 96), pos=(0, 6)), [img("arrow_next" if is_next else "arrow_prev")]),
                                       node("Label", rect((0.5, 0), (0.5, 0), (200, 48), (0, -6)),
                                            [text(label, 30, CREAM, TITLE_FONT)])]),
        node("Locked", stretch(), [], [node("icon", rect(size=(96, 96), pos=(0, 6)), [img("icon_lock")])], active=False),
        node("Comming", stretch(), [], [node("Label", rect(size=(150, 60)), [text("Soon", 36, CREAM, TITLE_FONT)])],
             active=False),
        node("Downloading", stretch(), [], [node("icon", rect(size=(80, 80), pos=(0, 14)), [img("icon_cloud")]), bar],
             active=False),
        node("WaitForDownload", stretch(), [], [node("icon", rect(size=(96, 96), pos=(0, 6)), [img("icon_cloud")])],
             active=False),
    ]
    unlock = clip("next_chapter_button_unlock", 0.6, [track("", "scale", 0, 1, 1, 0.3, 1.25, 1.25, 0.6, 1, 1)])
    view = {"type": "ChapterButtonView", "Normal": ref(path + "/Normal"), "Locked": ref(path + "/Locked"),
            "Comming": ref(path + "/Comming"), "Downloading": ref(path + "/Downloading"),
            "WaitForDownload": ref(path + "/WaitForDownload")}
    return node(name, rect(size=(170, 170)), [img("btn_round_blue", raycast=True),
                                              {"type": "Button", "targetGraphic": ref(path)}, view,
                                              animation(unlock)], states)


def talk_bubble():
    p = HUD + "/talkRoot"
    shown = lambda scale_from: [track("", "scale", 0, scale_from, scale_from, 0.18, 1.06, 1.06, 0.25, 1, 1)]
    gone = [track("", "scale", 0, 1, 1, 0.2, 0.1, 0.1)]
    clips = animation(clip("speech_bubble_L_appear", 0.25, shown(0.2)), clip("speech_bubble_R_appear", 0.25, shown(0.2)),
                      clip("speech_bubble_L_disappear", 0.2, gone), clip("speech_bubble_R_disappear", 0.2, gone))
    return node("talkRoot", rect(size=(440, 170)), [img("bubble", True), clips], [
        node("talkContent", stretch((28, 22, 28, 22)), [text("", 34, NAVY, lineSpacing=1.05)]),
        node("leftArrow", rect((0, 0.5), (0, 0.5), (40, 60), (-14, 0)), [img("pointer_left")]),
        node("rightArrow", rect((1, 0.5), (1, 0.5), (40, 60), (14, 0)), [img("pointer_right")], active=False),
    ], active=False)


def album_bubble():
    p = HUD + "/albumRoot"
    clips = animation(clip("unlock_item_bubble_appear", 0.25, [track("", "scale", 0, 0.2, 0.2, 0.18, 1.06, 1.06,
                                                                       0.25, 1, 1)]),
                      clip("unlock_item_bubble_disappear", 0.18, [track("", "scale", 0, 1, 1, 0.18, 0.1, 0.1)]))
    up = lambda name, h: node(name, rect((0.5, 1), (0.5, 1), (60, 40), (0, 14)), [img("pointer_up")], active=False)
    down = lambda name: node(name, rect((0.5, 0), (0.5, 0), (60, 40), (0, -14)), [img("pointer_down")])
    bubble1 = node("bubble1", rect(size=(460, 300), pos=(0, 190)), [img("bubble", True)], [
        node("albumIcon1", rect(size=(140, 140), pos=(0, 56)), [{"type": "Image", "raycastTarget": False,
                                                                  "preserveAspect": True}]),
        node("albumFishIcon", rect(size=(140, 140), pos=(0, 56)), [{"type": "RawImage", "raycastTarget": False}],
             active=False),
        node("albumText1", rect((0, 0), (1, 0), (-48, 110), (0, 70)), [text("", 32, NAVY, lineSpacing=1.05)]),
        up("arrow1Up", 300), down("arrow1Down"),
    ])
    bubble2 = node("bubble2", rect(size=(460, 170), pos=(0, 140)), [img("bubble", True)], [
        node("albumText2", stretch((28, 20, 28, 20)), [text("", 32, NAVY, lineSpacing=1.05)]),
        up("arrow2Up", 170), down("arrow2Down"),
    ], active=False)
    return node("albumRoot", rect(size=(0, 0)), [clips], [bubble1, bubble2], active=False)


def map_dialog():
    badge, tips, _ = level_badge()
    finger = node("levelIntroFinger", rect(size=(130, 136)), [img("finger"), animation(
        clip("finger_tap", 0.8, [track("", "scale", 0, 1, 1, 0.4, 0.86, 0.86, 0.8, 1, 1)], loop=True))], active=False)
    finger["components"][1]["playAutomatically"] = True
    finger["components"][1]["defaultClip"] = "finger_tap"
    level_arrow = node("levelArrow", rect(size=(60, 40)), [img("pointer_down")], active=False)
    chest = node("btnChest", rect((0, 0), (0, 0), (160, 160), (120, 360)), [img("btn_round_orange")], active=False)
    hud_children = ([chapter_button("prevChapterButton", False), chapter_button("nextChapterButton", True),
                     badge, tips, coin_counter()] + side_buttons() + bottom_buttons() +
                    [focus_button("left"), focus_button("right"), album_bubble(), talk_bubble(), level_arrow, chest,
                     finger])
    hud = node(HUD, stretch(), [{"type": "CanvasGroup"}], hud_children)
    touch = node("touchArea", stretch(), [{"type": "Image", "color": "#00000000", "raycastTarget": True}])
    h = HUD
    view = {"type": "MainLevelMapView", "touchArea": ref("touchArea"),
            "nextChapterButton": ref(h + "/nextChapterButton"), "prevChapterButton": ref(h + "/prevChapterButton"),
            "focusLeftButton": ref(h + "/focusLeftButton"), "focusRightButton": ref(h + "/focusRightButton"),
            "photoLeft": ref(h + "/focusLeftButton/focus_left_button/mask/photoLeft"),
            "photoRight": ref(h + "/focusRightButton/focus_right_button/mask/photoRight"),
            "Tips": ref(h + "/Tips"), "levelIntroFinger": ref(h + "/levelIntroFinger"),
            "textPlayLevel": ref(h + "/btnLevel/textPlayLevel"), "masterLevelIcon": ref(h + "/btnLevel/masterLevelIcon"),
            "btnDailyChanllenge": ref(h + "/DailyRoot/btnDailyChanllenge"), "btnSetting": ref(h + "/btnSetting"),
            "btnFeed": ref(h + "/FeedRoot/btnFeed"), "btnVideo": ref(h + "/VideoRoot/btnVideo"),
            "beginnerPackEntry": ref(h + "/beginnerPackEntry"), "decoRewardButton": ref(h + "/decoRewardButton"),
            "handbookButton": ref(h + "/handbookButton"), "handbookNew": ref(h + "/handbookButton/handbookNew"),
            "talkRoot": ref(h + "/talkRoot"), "talkContent": ref(h + "/talkRoot/talkContent"),
            "leftArrow": ref(h + "/talkRoot/leftArrow"), "rightArrow": ref(h + "/talkRoot/rightArrow"),
            "albumRoot": ref(h + "/albumRoot"), "bubble1": ref(h + "/albumRoot/bubble1"),
            "albumIcon1": ref(h + "/albumRoot/bubble1/albumIcon1"),
            "albumFishIcon": ref(h + "/albumRoot/bubble1/albumFishIcon"),
            "albumText1": ref(h + "/albumRoot/bubble1/albumText1"),
            "arrow1Up": ref(h + "/albumRoot/bubble1/arrow1Up"), "arrow1Down": ref(h + "/albumRoot/bubble1/arrow1Down"),
            "bubble2": ref(h + "/albumRoot/bubble2"), "albumText2": ref(h + "/albumRoot/bubble2/albumText2"),
            "arrow2Up": ref(h + "/albumRoot/bubble2/arrow2Up"), "arrow2Down": ref(h + "/albumRoot/bubble2/arrow2Down"),
            "btnLevel": ref(h + "/btnLevel"), "levelArrow": ref(h + "/levelArrow"), "feedArrow": ref(h + "/feedArrow"),
            "btnChest": ref(h + "/btnChest")}
    alpha = lambda *k: track(HUD, "alpha", *k)
    clips = animation(clip("Main_Map_Dialog_open", 0.3, [alpha(0, 0, 0.3, 1)]),
                      clip("Main_Map_Dialog_close", 0.2, [alpha(0, 1, 0.2, 0)]))
    return dialog_root("Main_Map_Dialog", [view, clips], [touch, hud])


def screens():
    """Resource path -> scene tree; writes the art on the way."""
    write_art()
    return {"Dialogs/Main_Map_Dialog": map_dialog()}
