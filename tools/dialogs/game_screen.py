"""The crossword screen "Game_Dialog": board panel at the top, the spelled-word strip, the letter
wheel, booster buttons along the bottom, the extra-words, dictionary and free-hint buttons at the
side, the level label, back and settings at the top; the pool templates (cell, wheel letter, strip
letter, flying letter) under an inactive node. Used by make_dialog_resources.py. Colours come from
resources/UI/palette.json through the art; the screen itself draws white."""

from booster_looks import add_booster_looks
from intro_targets import intro_target
from common_screens import FONT, TITLE_FONT, NAVY, CREAM, node, rect, stretch, text, ref

GAME = "Sprites/Game/"
ROOT = "Game_Dialog"
# Gap between the board panel's edge and the nearest cell, the same on every grid: clears the panel's
# 4-unit rim and its 34-unit rounded corners.
BOARD_MARGIN = 24
SIDE_BUTTON_Y = 870


def img(name, **extra):
    c = {"type": "Image", "sprite": GAME + name, "raycastTarget": False}
    c.update(extra)
    return c


def clip(name, length, tracks=()):
    return {"name": name, "length": length, "tracks": list(tracks)}


def scale(path, *keys):
    return {"path": path, "property": "scale", "keys": list(keys)}


def alpha(path, *keys):
    return {"path": path, "property": "alpha", "keys": list(keys)}


def anim(*clips, default=None):
    a = {"type": "Animation", "playAutomatically": False, "clips": list(clips)}
    if default:
        a["defaultClip"] = default
    return a


def hand(switch_type):
    # 1 mirrors the x position for the left hand.
    return {"type": "PuzzleGameHandLayout", "_switchType": switch_type}


# --- pool templates -------------------------------------------------------------------------------

# A guide lifts board cells and wheel letters when its step names them (the screen's highlight finder).
INTRO_HIGHLIGHT = {"type": "VIntroHighlight"}


def cell_template():
    holder = node("LetterHolder", rect(size=(96, 96)), [], [
        node("imgChar", rect(size=(72, 80)), [img("letter_blank")]),
        node("txtLetter", rect(size=(96, 96)), [text("", 66, "#FFFFFFFF", TITLE_FONT),
                                                {"type": "Outline", "effectColor": "#22315AFF",
                                                 "effectDistance": [2, -2]}], active=False)])
    border = node("RemindBorder", rect(size=(110, 110)), [], [
        node("imgLastWordRemindBorder", stretch(), [img("cell_border")])], active=False)
    clips = anim(
        clip("coin_bianhuan", 0.3, [scale("imgBgShow", 0, 1, 1, 0.12, 1.15, 1.15, 0.3, 1, 1)]),
        clip("letter_tishi_putong", 0.5, [scale("LetterHolder", 0, 0.5, 0.5, 0.3, 1.2, 1.2, 0.5, 0.87, 0.87)]),
        clip("letter_tishi_gaoji", 0.5, [scale("LetterHolder", 0, 0.5, 0.5, 0.3, 1.25, 1.25, 0.5, 0.87, 0.87)]),
        clip("letter_shouzhi_dianji", 0.4, [scale("LetterHolder", 0, 0.6, 0.6, 0.4, 0.87, 0.87)]),
        clip("letter_bg_show_appear", 0.3, [alpha("imgBgShow", 0, 0, 0.3, 1)]),
        clip("coin_guanqian", 0.4, [scale("bonus", 0, 0, 0, 0.25, 1.2, 1.2, 0.4, 1, 1)]),
        clip("letter_tongyong", 0.3, [scale("imgBgShow", 0, 1, 1, 0.15, 1.1, 1.1, 0.3, 1, 1)]),
        clip("letter_bg_hide", 0.2), clip("letter_bg_show", 0.25), clip("letter_bg_show_right", 0.3),
        clip("letter_bg_extra", 0.35), clip("letter_bg_action", 0.35))
    view = {"type": "LetterView", "imgChar": ref("Templates/Cell/LetterHolder/imgChar"), "txtLetter": ref("Templates/Cell/LetterHolder/txtLetter"),
            "letterType": 1, "bound": ref("Templates/Cell/bound"), "imgBgShow": ref("Templates/Cell/imgBgShow"), "imgBgHide": ref("Templates/Cell/imgBgHide"),
            "bonus": ref("Templates/Cell/bonus"), "imgLastWordRemindBorder": ref("Templates/Cell/RemindBorder/imgLastWordRemindBorder"),
            "eventTrigger": ref("Templates/Cell/bound"), "objNeedClean": [ref("Templates/Cell/RemindBorder")],
            "curveX": [0, 0, 0.55, 1.14, 0.8, 0.96, 1, 1], "curveY": [0, 0, 0.6, 1.1, 0.85, 0.97, 1, 1]}
    return node("Cell", rect(size=(110, 110)), [view, {"type": "CanvasGroup"}, clips, INTRO_HIGHLIGHT], [
        node("imgBgHide", rect(size=(110, 110)), [img("cell_hide")]),
        node("imgBgShow", rect(size=(110, 110)), [img("cell_show")], active=False),
        holder,
        node("bonus", rect(size=(56, 56)), [img("coin")], active=False),
        border,
        node("bound", rect(size=(110, 110)), [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": False},
                                              {"type": "TapReceiver"}]),
    ])


def wheel_letter_template():
    view = {"type": "ChooseAreaLetter", "imgCircle": ref("Templates/WheelLetter/imgCircle"), "imgLetter": ref("Templates/WheelLetter/imgLetter"),
            "txtLetter": ref("Templates/WheelLetter/txtLetter"), "bound": ref("Templates/WheelLetter/bound"), "letterType": 0,
            "sprCircleOtherBg": GAME + "disc_linked", "mask": ref("Templates/WheelLetter/mask"), "eventTrigger": ref("Templates/WheelLetter/bound"),
            "displayCurve": [0, 0, 0.7, 1.15, 1, 1]}
    # The clips move the disc only: the letter's own scale belongs to the wheel.
    clips = anim(clip("letter_choose_chuxian", 0.3, [scale("imgCircle", 0, 0.3, 0.3, 0.2, 1.1, 1.1, 0.3, 1, 1)]),
                 clip("letter_choose_tishi", 0.6, [scale("imgCircle", 0, 1, 1, 0.15, 1.15, 1.15, 0.3, 1, 1, 0.45, 1.1, 1.1,
                                                         0.6, 1, 1)]))
    return node("WheelLetter", rect(size=(120, 120)), [view, {"type": "CanvasGroup"}, clips, INTRO_HIGHLIGHT], [
        node("imgCircle", rect(size=(120, 120)), [img("disc")]),
        node("imgLetter", rect(size=(64, 72)), [img("letter_blank")]),
        node("txtLetter", rect(size=(120, 120)), [text("", 72, NAVY, TITLE_FONT)], active=False),
        node("mask", rect(size=(120, 120)), [img("choose_mask")], active=False),
        node("bound", rect(size=(120, 120)), [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": False},
                                              {"type": "TapReceiver"}]),
    ])


def strip_letter_template():
    return node("StripLetter", rect(size=(96, 110)),
                [{"type": "LinkingLetterView", "letterType": 0, "txtLetter": ref("Templates/StripLetter/txtLetter"),
                  "imgLetter": ref("Templates/StripLetter/imgLetter")}],
                [node("txtLetter", rect(size=(96, 110)), [text("", 100, "#FFFFFFFF", TITLE_FONT)]),
                 node("imgLetter", rect(size=(64, 72)), [img("letter_blank")], active=False)])


def float_letter_template():
    return node("FloatLetter", rect(size=(96, 96)), [{"type": "CanvasGroup"}], [
        node("imgChar", rect(size=(72, 80)), [img("letter_blank")])])


# --- buttons --------------------------------------------------------------------------------------

def booster(name, icon, pos, path, active=True):
    p = f"{path}/{name}"
    btn = {"type": "BoosterBtn", "button": ref(p), "imgIcon": ref(p + "/unlocked/icon"),
           "unlockedState": ref(p + "/unlocked"), "lockedState": ref(p + "/locked"),
           "priceNode": ref(p + "/unlocked/price"), "countNode": ref(p + "/unlocked/count"),
           "price": ref(p + "/unlocked/price/txtPrice"), "count": ref(p + "/unlocked/count/txtCount")}
    price = node("price", rect(size=(120, 48), pos=(0, -70)), [img("tag_price")], [
        node("coin", rect(size=(36, 36), pos=(-34, 2)), [img("coin")]),
        node("txtPrice", rect(size=(70, 44), pos=(16, 2)), [text("100", 30, CREAM)])])
    count = node("count", rect(size=(52, 52), pos=(48, 48)), [img("tag_count")], [
        node("txtCount", stretch(), [text("0", 30, CREAM)])], active=False)
    unlocked = node("unlocked", stretch(), [], [node("icon", rect(size=(92, 92)), [img(icon)]), price, count])
    locked = node("locked", stretch(), [], [node("lock", rect(size=(70, 80)), [img("booster_lock")])], active=False)
    return node(name, rect((0.5, 0), (0.5, 0), (140, 140), pos),
                [img("booster_bg", raycastTarget=True), {"type": "Button", "targetGraphic": ref(p)}, btn, hand(1),
                 {"type": "PuzzleGameNodeReversor"}],
                [unlocked, locked], active=active)


def round_button(name, icon, transform, path, children=(), active=True, size=92, components=()):
    p = f"{path}/{name}" if path else name
    return node(name, transform, [img("round_bg", raycastTarget=True), {"type": "Button", "targetGraphic": ref(p)},
                                  *components],
                [node("icon", rect(size=(size, size)), [img(icon)])] + list(children), active=active)


def settings_group():
    p = "Top/goSettingGroup"
    rows = []
    for i, (name, label) in enumerate((("togSound", "Sound"), ("togMusic", "Music"), ("togLeftHand", "Left hand"))):
        tp = f"{p}/{name}"
        rows.append(node(name, rect((0.5, 1), (0.5, 1), (420, 96), (0, -80 - 110 * i)),
                         [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
                          {"type": "Toggle", "isOn": name != "togLeftHand", "targetGraphic": ref(tp)}],
                         [node("Label", rect((0, 0.5), (0, 0.5), (260, 80), (20, 0), (0, 0.5)),
                               [text(label, 40, NAVY, alignment=3)]),
                          node("on", rect((1, 0.5), (1, 0.5), (120, 68), (-70, 0)), [img("switch_on")]),
                          node("off", rect((1, 0.5), (1, 0.5), (120, 68), (-70, 0)), [img("switch_off")],
                               active=False)]))
    how = node("btnHowToPlay", rect((0.5, 1), (0.5, 1), (380, 96), (0, -420)),
               [img("btn_green", raycastTarget=True, imageType=1),
                {"type": "Button", "targetGraphic": ref(p + "/btnHowToPlay")}],
               [node("Label", stretch((10, 8, 10, 14)), [text("How to play", 40, CREAM, TITLE_FONT)])])
    close = round_button("btnSettingGroupClose", "icon_close", rect((1, 1), (1, 1), (96, 96), (-20, -20)), p, size=56)
    return node("goSettingGroup", rect((0.5, 1), (0.5, 1), (480, 520), (270, -390)),
                [img("panel", imageType=1, raycastTarget=True), hand(1), {"type": "CanvasGroup"}], rows + [how, close],
                active=False)


# --- boosters: hint flight, multi hint, point-hint mask, reminder clips, beginner pack --------------

def booster_tips(button, clip_name):
    """The reminder wiggle on a hint button."""
    button["components"].append(anim(clip(clip_name, 0.8, [
        {"path": "", "property": "rotation", "keys": [0, 0, 0.1, -12, 0.25, 12, 0.4, -8, 0.55, 6, 0.8, 0]},
        scale("", 0, 1, 1, 0.2, 1.12, 1.12, 0.8, 1, 1)])))
    return button


def free_booster(button):
    """A free booster (the shuffle) neither counts nor prices: its button has no price or count nodes."""
    comp = next(c for c in button["components"] if c["type"] == "BoosterBtn")
    for key in ("priceNode", "countNode", "price", "count"):
        comp.pop(key, None)
    unlocked = next(ch for ch in button["children"] if ch["name"] == "unlocked")
    unlocked["children"] = [ch for ch in unlocked["children"] if ch["name"] not in ("price", "count")]
    return button


def booster_templates():
    spark = node("HintFly", rect(size=(140, 140)), [img("hint_fly"), anim(
        clip("hint_fly_spin", 0.5, [{"path": "", "property": "rotation", "keys": [0, 0, 0.5, 180]},
                                   scale("", 0, 0.6, 0.6, 0.25, 1.1, 1.1, 0.5, 0.9, 0.9)]), default="hint_fly_spin")], [
        node("trail", rect(size=(60, 60), pos=(-40, -30)), [img("hint_fly_trail")])])
    seeds = node("MultiHint", rect(size=(200, 200)), [], [
        node("pugongying", stretch(), [], [node("huojian", stretch(), [], [
            node("huojian", rect(size=(60, 80)), [img("multi_hint_seed")])])])])
    mask = node("LetterMask", rect(size=(110, 110)), [img("letter_mask", raycastTarget=True),
                                                       {"type": "Button", "targetGraphic": ref("Templates/LetterMask")}])
    return [spark, seeds, mask]


def booster_nodes():
    p = "targetHintMask"
    target_mask = node(p, stretch(), [{"type": "Image", "color": "#0B1530B0", "raycastTarget": True}, anim(
        clip("game_targethintmask_appear", 0.25, [alpha("", 0, 0, 0.25, 1)]),
        clip("game_targethintmask_disappear", 0.25, [alpha("", 0, 1, 0.25, 0)])), {"type": "CanvasGroup"}], [
        node("targetBrickParent", stretch(), []),
        round_button("targetHintMaskCloseBtn", "icon_close", rect(size=(120, 120)), p, size=56)], active=False)
    entry = node("beginnerPackEntry", rect((0, 1), (0, 1), (140, 170), (100, -300)), [anim(
        clip("beginner_pack_idle", 1.2, [scale("Btn", 0, 1, 1, 0.6, 1.08, 1.08, 1.2, 1, 1)], ), default="beginner_pack_idle")], [
        round_button("Btn", "icon_gift", rect((0.5, 1), (0.5, 1), (120, 120), (0, -60)), "beginnerPackEntry", size=80),
        node("Time", rect((0.5, 0), (0.5, 0), (180, 46), (0, 24)), [img("strip", imageType=1)], [
            node("txtTime", stretch((8, 4, 8, 8)), [text("", 28, CREAM)])])], active=False)
    refs = {"randomHintParticle": ref("Templates/HintFly"), "multiHintParticle": ref("Templates/MultiHint"),
            "targetHintMask": ref(p), "targetHintMaskCloseBtn": ref(p + "/targetHintMaskCloseBtn"),
            "targetBrickParent": ref(p + "/targetBrickParent"), "letterMaskBase": ref("Templates/LetterMask")}
    return [target_mask], entry, refs


# --- word guide and video buttons -----------------------------------------------------------------

def position(path, *keys):
    return {"path": path, "property": "position", "keys": list(keys)}


def guide_lines():
    # The tutorial's word guide, faded as one group: a trail through the traced letters and the hand,
    # whose pivot is its fingertip.
    trail = node("trail", stretch(), [{"type": "UiPolyline", "raycastTarget": False, "sprite": GAME + "guide_line",
                                       "thickness": 26, "endCaps": True}])
    hand = node("guideHand", rect(size=(150, 150), pivot=(0.3, 0.85)), [img("guide_hand")])
    return node("guideLines", stretch(), [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}],
                [trail, hand], active=False)


def free_hint_video():
    # The free-hint offer: the button starts 10 units low and its appear clip brings it in; "tips" is
    # the speech tag the tutorial's step about the video shows.
    p = "Side/FreeHintParent"
    clips = anim(
        clip("game_dialog_hintVideo_appear", 0.4, [scale("", 0, 0, 0, 0.25, 1.15, 1.15, 0.4, 1, 1),
                                                   position("btnFreeHintVideo", 0, 0, -10, 0.4, 0, 0)]),
        clip("game_dialog_hintVideo_idle", 1.2, [scale("btnFreeHintVideo", 0, 1, 1, 0.6, 1.08, 1.08, 1.2, 1, 1)]),
        clip("game_dialog_hintVideo_disappear", 0.3, [scale("", 0, 1, 1, 0.1, 1.1, 1.1, 0.3, 0, 0)]),
        clip("game_dialog_hintVideo_tips_appear", 0.3, [scale("tips", 0, 0, 0, 0.2, 1.1, 1.1, 0.3, 1, 1)]),
        clip("game_dialog_hintVideo_tips_disappear", 0.2, [scale("tips", 0, 1, 1, 0.2, 0, 0)]))
    tips = node("tips", rect(size=(220, 64), pos=(-45, 100)), [img("video_tips", imageType=1)], [
        node("txtTips", stretch((12, 6, 12, 14)), [text("Free hint", 32, CREAM, TITLE_FONT)])])
    return node("FreeHintParent", rect((0.5, 0), (0.5, 0), (130, 130), (430, 740)),
                [hand(1), {"type": "CanvasGroup"}, clips], [
        intro_target(round_button("btnFreeHintVideo", "icon_video", rect(size=(120, 120)), p, [
            node("badge", rect(size=(56, 56), pos=(40, -40)), [img("booster_hint")])]), "step23"),
        tips], active=False)


def coin_video():
    # The coin video: a countdown while it cools down, the coin and "Free" once it is ready.
    p = "Side/tbVideo"
    b = p + "/button"
    timer = {"type": "TimerButton", "button": ref(b), "imgIcon": ref(b + "/icon"),
             "txtTimer": ref(b + "/rootTimer/txtTimer"), "rootTimer": ref(b + "/rootTimer"),
             "rootNormal": ref(b + "/rootNormal"), "anim": ref(b), "TimeFormat": "mm\\:ss",
             "disappearAnimationClipName": "game_dialog_video_disappear"}
    clips = anim(clip("game_dialog_video_appear", 0.4, [scale("", 0, 0, 0, 0.25, 1.15, 1.15, 0.4, 1, 1),
                                                         position("button", 0, 0, -10, 0.4, 0, 0)]),
                 clip("game_dialog_video_disappear", 0.3, [scale("", 0, 1, 1, 0.1, 1.1, 1.1, 0.3, 0, 0)]))
    pulse = anim(clip("game_dialog_video_active", 1.0, [scale("icon", 0, 1, 1, 0.5, 1.12, 1.12, 1.0, 1, 1)]))
    inner = node("button", rect(size=(130, 130)),
                 [img("video_coin_bg", raycastTarget=True), {"type": "Button", "targetGraphic": ref(b)}, pulse], [
        node("icon", rect(size=(84, 84), pos=(0, 10)), [img("icon_video")]),
        node("rootNormal", rect(size=(130, 46), pos=(0, -52)), [img("tag_price")], [
            node("coin", rect(size=(34, 34), pos=(-36, 2)), [img("coin")]),
            node("txtFree", rect(size=(80, 44), pos=(14, 2)), [text("Free", 28, CREAM)])]),
        node("rootTimer", rect(size=(130, 46), pos=(0, -52)), [img("tag_price")], [
            node("txtTimer", stretch((6, 2, 6, 4)), [text("00:00", 28, CREAM)])], active=False)])
    return node("tbVideo", rect((1, 0), (1, 0), (130, 130), (-110, 580)), [timer, {"type": "CanvasGroup"}, clips],
                [inner], active=False)


# --- the screen -----------------------------------------------------------------------------------

def game_dialog():
    top = node("Top", rect((0, 1), (1, 1), (0, 180), (0, -90)), [], [
        round_button("backBtn", "icon_back", rect((0, 0.5), (0, 0.5), (112, 112), (90, 0)), "Top"),
        node("Level", rect(size=(560, 100)), [img("label_bg", imageType=1)], [
            node(f"txtLevel{i}", stretch((20, 8, 20, 14)), [text(label, 48, CREAM, TITLE_FONT)], active=i == 0)
            for i, label in enumerate(("1-1", "1-1", "Master", "Daily"))]),
        round_button("settingBtn", "icon_settings", rect((1, 0.5), (1, 0.5), (112, 112), (-90, 0)), "Top",
                     [], active=True),
        settings_group(),
    ])
    # The board stretches over BoardInner, which keeps the cells off the panel's rim and out of its
    # rounded corners on the largest grids.
    board = node("BoardPanel", rect((0.5, 1), (0.5, 1), (1020, 700), (0, -560)), [img("board_panel", imageType=1)], [
        node("BoardInner", stretch((BOARD_MARGIN,) * 4), [], [
            node("displayArea", stretch(), [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}])])])
    strip = node("LinkedRoot", rect(size=(10, 120), pos=(0, -10)), [
        {"type": "CanvasGroup"},
        anim(clip("linked_right", 0.4, [scale("", 0, 1, 1, 0.15, 1.15, 1.15, 0.4, 1, 1)]),
             clip("linked_doudong", 0.3, [{"path": "", "property": "position",
                                           "keys": [0, 0, -10, 0.075, -14, -10, 0.15, 14, -10, 0.225, -8, -10,
                                                    0.3, 0, -10]}]),
             clip("linked_extra", 0.4, [alpha("", 0, 1, 0.4, 0)]))], [
        node("linkedLetter", rect((0.5, 0.5), (0.5, 0.5), (0, 120), (0, 0), (0, 0.5)),
             [{"type": "LinkedLetterView", "bg": ref("LinkedRoot/linkedLetter/bg"), "border": 60, "scale": 0.52}],
             [node("bg", rect((0, 0.5), (0, 0.5), (120, 104), (-30, 0), (0, 0.5)),
                   [img("strip", imageType=1)], active=False)])])
    wheel_path = "chooseAreaObject/chooseArea"
    wheel = node("chooseAreaObject", rect((0.5, 0), (0.5, 0), (660, 660), (0, 540)), [{"type": "CanvasGroup"}], [
        node("chooseArea", rect(size=(440, 440)), [], [
            node("Ring", rect(size=(440, 440)), [img("wheel_ring")]),
            node("lineRoot", rect(size=(440, 440)), [{"type": "UiPolyline", "raycastTarget": False}]),
            node("chooseLettersRoot", rect(size=(440, 440)), []),
            node("touchArea", rect(size=(470, 470)), [img("touch_area", color="#FFFFFF00", raycastTarget=True)]),
        ]),
    ])
    wheel["children"][0]["transform"]["scale"] = [1.5, 1.5, 1]
    boosters = node("bottomLeftGroup", rect((0, 0), (1, 0), (0, 190), (0, 120)), [], [
        free_booster(booster("shuffleBtn", "booster_shuffle", (-430, 150), "bottomLeftGroup")),
        intro_target(booster_tips(booster("randomHintBtn", "booster_hint", (430, 150), "bottomLeftGroup"), "Game_Dialog_hint_tips"),
                     "step3", tap=True, placeholder=True),
        intro_target(booster_tips(booster("pointHintBtn", "booster_point", (-430, 330), "bottomLeftGroup", active=False),
                                  "Game_Dialog_targethint_tips"), "step28", tap=True),
        booster_tips(booster("multiHintBtn", "booster_multi", (430, 330), "bottomLeftGroup", active=False),
                     "Game_Dialog_mrhint_tips"),
        intro_target(booster("preBonusBtn", "booster_prebonus", (-430, 510), "bottomLeftGroup", active=False), "step6",
                     tap=True, placeholder=True),
        intro_target(booster("decoreBtn", "booster_decor", (430, 510), "bottomLeftGroup", active=False), "step25",
                     placeholder=True),
    ])
    side = node("Side", rect((0, 0), (1, 0), (0, 0), (0, 0)), [], [
        # The extra-words and dictionary buttons stand low enough that the toast above the wheel (the
        # prompt layer's, 900 x 132 at 60 above the screen's centre) clears them even at their bounce.
        node("ExtraParent", rect((0.5, 0), (0.5, 0), (130, 130), (-430, SIDE_BUTTON_Y)), [
            hand(1), anim(clip("game_tishici_chuxian", 0.5, [scale("extraBtnObj", 0, 0, 0, 0.3, 1.2, 1.2, 0.5, 1, 1)]),
                          clip("game_tishici", 0.4, [scale("extraBtnObj", 0, 1, 1, 0.1, 1.2, 1.2, 0.2, 0.95, 0.95,
                                                           0.4, 1, 1)]))], [
            intro_target(node("extraBtnObj", rect(size=(130, 130)), [], [
                round_button("extraBtn", "icon_extra", rect(size=(120, 120)), "Side/ExtraParent/extraBtnObj"),
                node("extraBtnTip", rect(size=(40, 40), pos=(44, 44)), [img("tip_dot")], active=False)]), "step7")],
            active=False),
        node("DictParent", rect((0.5, 0), (0.5, 0), (130, 130), (430, SIDE_BUTTON_Y)), [hand(1)], [
            round_button("dictBtn", "icon_dict", rect(size=(120, 120)), "Side/DictParent",
                         components=[anim(clip("game_dictionary_appear", 0.4,
                                               [scale("", 0, 0, 0, 0.25, 1.15, 1.15, 0.4, 1, 1)]))])],
             active=False),
        free_hint_video(),
        coin_video(),
    ])
    praise = node("objPraiseWord", rect(size=(700, 180), pos=(0, 160)), [], [
        node("imgPraiseBg", stretch(), [img("strip", imageType=1)]),
        node("txtPraise", stretch((20, 10, 20, 20)), [text("", 80, CREAM, TITLE_FONT)])], active=False)
    templates = node("Templates", stretch(), [], [cell_template(), wheel_letter_template(), strip_letter_template(),
                                                  float_letter_template()] + booster_templates(), active=False)
    booster_overlays, beginner_entry, booster_refs = booster_nodes()
    children = [
        node("fullScreenTouchArea", stretch(), [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
                                                {"type": "TapReceiver"}]),
        board, top, strip, wheel, boosters, side,
        node("floatArea", stretch(), [{"type": "FloatAreaView"}]),
        praise,
        node("dogAnimation", rect((0, 0), (0, 0), (200, 200), (150, 700)), [], active=False),
        guide_lines(),
        node("bottomRoot", stretch(), [], active=False),
        beginner_entry,
        node("blastingNoTargetSign", rect(size=(120, 120)), [], active=False),
        node("butterflyRoot", stretch(), []),
    ] + booster_overlays + [
        node("dailyAnim", rect(size=(200, 200)), [], active=False),
        templates,
    ]
    view = {"type": "PuzzleGameView",
            "fullScreenTouchArea": ref("fullScreenTouchArea"), "touchArea": ref(wheel_path + "/touchArea"),
            "chooseAreaObject": ref("chooseAreaObject"), "chooseArea": ref(wheel_path),
            "chooseLettersRoot": ref(wheel_path + "/chooseLettersRoot"), "lineRoot": ref(wheel_path + "/lineRoot"),
            "lineWidth": 30, "lineMaterial": GAME + "line", "linkedLetter": ref("LinkedRoot/linkedLetter"),
            "linkingScale": 0.52, "displayArea": ref("BoardPanel/BoardInner/displayArea"), "letterTemplate": ref("Templates/Cell"),
            "floatArea": ref("floatArea"), "wheelLetterTemplate": ref("Templates/WheelLetter"),
            "stripLetterTemplate": ref("Templates/StripLetter"), "floatLetterTemplate": ref("Templates/FloatLetter"),
            "settingBtn": ref("Top/settingBtn"), "goSettingGroup": ref("Top/goSettingGroup"),
            "btnSettingGroupClose": ref("Top/goSettingGroup/btnSettingGroupClose"),
            "togLeftHand": ref("Top/goSettingGroup/togLeftHand"), "btnHowToPlay": ref("Top/goSettingGroup/btnHowToPlay"),
            "togSound": ref("Top/goSettingGroup/togSound"), "togMusic": ref("Top/goSettingGroup/togMusic"),
            "backBtn": ref("Top/backBtn"), "dictBtn": ref("Side/DictParent/dictBtn"),
            "extraBtnObj": ref("Side/ExtraParent/extraBtnObj"), "extraBtn": ref("Side/ExtraParent/extraBtnObj/extraBtn"),
            "extraBtnTip": ref("Side/ExtraParent/extraBtnObj/extraBtnTip"),
            "shuffleBtn": ref("bottomLeftGroup/shuffleBtn"), "randomHintBtn": ref("bottomLeftGroup/randomHintBtn"),
            "pointHintBtn": ref("bottomLeftGroup/pointHintBtn"), "multiHintBtn": ref("bottomLeftGroup/multiHintBtn"),
            "preBonusBtn": ref("bottomLeftGroup/preBonusBtn"), "decoreBtn": ref("bottomLeftGroup/decoreBtn"),
            "tbVideo": ref("Side/tbVideo"), "btnFreeHintVideo": ref("Side/FreeHintParent/btnFreeHintVideo"),
            "objPraiseWord": ref("objPraiseWord"), "imgPraiseBg": ref("objPraiseWord/imgPraiseBg"),
            "txtPraise": ref("objPraiseWord/txtPraise"), "dogAnimation": ref("dogAnimation"),
            "txtLevel": [ref(f"Top/Level/txtLevel{i}") for i in range(4)],
            "guideHand": ref("guideLines/guideHand"), "guideLines": ref("guideLines"), "bottomRoot": ref("bottomRoot"),
            "beginnerPackEntry": ref("beginnerPackEntry"), "blastingNoTargetSign": ref("blastingNoTargetSign"),
            "butterflyRoot": ref("butterflyRoot"), "dailyAnim": ref("dailyAnim"), **booster_refs}
    screen_clips = anim(clip("Game_Dialog_open", 0.3, [alpha("", 0, 0, 0.3, 1)]),
                        clip("Game_Dialog_close", 0.3, [alpha("Top", 0, 1, 0.3, 0)]))
    settings_clip = anim(clip("Game_Dialog_open_setting_node", 0.25, [
                             {"path": "goSettingGroup", "property": "active", "keys": [0, 1]},
                             scale("goSettingGroup", 0, 0.3, 0.3, 0.18, 1.05, 1.05, 0.25, 1, 1)]),
                         clip("Game_Dialog_close_setting_node", 0.2, [
                             scale("goSettingGroup", 0, 1, 1, 0.2, 0, 0),
                             {"path": "goSettingGroup", "property": "active", "keys": [0, 1, 0.2, 0]}]))
    top["components"].append(settings_clip)
    screen = node(ROOT, stretch(), [{"type": "Canvas", "overrideSorting": True}, {"type": "GraphicRaycaster"},
                                    {"type": "CanvasGroup"}, view, screen_clips], children)
    add_prebonus_and_decor(screen, view)
    for button in boosters["children"]:
        add_booster_looks(button, "bottomLeftGroup/" + button["name"], GAME + "booster_bg", GAME + "tip_dot")
    return screen


# --- level-start bonus words and decoration figures -------------------------------------------------
# The bird, lightning and water-blast templates (copied by the screen), the clips of the bonus-words
# and decoration buttons, and the view fields that name them.

def prebonus_templates():
    spin = {"path": "", "property": "rotation", "keys": [0, -6, 0.1, 6, 0.2, -6]}
    lightning = node("PreBonusLighting", rect(size=(96, 150)), [
        {"type": "Image", "sprite": GAME + "prebonus_lightning", "raycastTarget": False},
        anim({"name": "prebonus_lightning", "length": 0.2, "loop": True, "tracks": [spin]},
             default="prebonus_lightning") | {"playAutomatically": True}], [
        node("Glow", rect(size=(160, 160)), [img("prebonus_glow")])])
    blast = node("PreBonusWaterBlast", rect(size=(200, 200)), [
        img("prebonus_water_blast"),
        anim(clip("prebonus_water_blast", 0.6, [scale("", 0, 0.3, 0.3, 0.6, 1.6, 1.6), alpha("", 0, 1, 0.2, 1, 0.6, 0)]),
             default="prebonus_water_blast") | {"playAutomatically": True}])
    body = "Templates/PreBonusBird/Body"  # references are paths from the screen's root
    bird = node("PreBonusBird", rect(size=(120, 140)), [
        {"type": "SkeletonAnimation", "skeletonData": "Spine/pre_bonus_bird", "raycastTarget": False},
        {"type": "SkeletonPlay"},
        {"type": "PreBonusBirdModifier", "imgReplace": [ref(body)],
         "textures": ["Spine/pre_bonus_bird/body_1", "Spine/pre_bonus_bird/body_2", "Spine/pre_bonus_bird/body_3"]}], [
        node("Body", rect(size=(64, 96)), [{"type": "Image", "sprite": "Spine/pre_bonus_bird/body_1",
                                            "raycastTarget": False}])])
    return [lightning, blast, bird]


def add_prebonus_and_decor(screen_node, view):
    """Hooks the block above into the built screen: templates, button clips and view fields."""
    def find(n, path):
        for part in path.split("/"):
            n = next(c for c in n.get("children", []) if c["name"] == part)
        return n
    templates = find(screen_node, "Templates")
    templates["children"] += prebonus_templates()
    pre = find(screen_node, "bottomLeftGroup/preBonusBtn")
    pre["components"].append(anim(
        clip("game_dialog_pre_level_appear", 0.3, [scale("", 0, 0, 0, 0.2, 1.15, 1.15, 0.3, 1, 1)]),
        clip("game_dialog_pre_level_hit", 0.3, [scale("", 0, 1, 1, 0.1, 0.85, 0.85, 0.3, 1, 1)]),
        clip("game_dialog_pre_level_disappear", 0.35, [scale("", 0, 1, 1, 0.1, 1.1, 1.1, 0.35, 0, 0)])))
    decor = find(screen_node, "bottomLeftGroup/decoreBtn")
    decor["components"] += [
        anim(clip("game_dialog_decor_appear", 0.3, [scale("", 0, 0, 0, 0.2, 1.15, 1.15, 0.3, 1, 1)]),
             clip("game_dialog_decor_disappear", 0.3, [scale("", 0, 1, 1, 0.3, 0, 0)])),
        {"type": "AnimationHelper", "animation": ref("bottomLeftGroup/decoreBtn"),
         "appear": "game_dialog_decor_appear", "disappear": "game_dialog_decor_disappear"}]
    view.update({"preBonusLighting": ref("Templates/PreBonusLighting"),
                 "preBonusWaterBlast": ref("Templates/PreBonusWaterBlast"),
                 "preBonusFlySkeletonAnim": ref("Templates/PreBonusBird")})


def game_screens():
    return {"Dialogs/Game_Dialog": game_dialog()}
