"""Layout of the spelling screen "Game_Dialog2" on the 1080 x 1920 canvas: the slot row over the letter
grid in the middle, the level label, back, coin counter and settings node along the top, the extra-word,
dictionary and video holders at the sides, the three boosters along the bottom, and the pooled
templates of a slot, a grid letter and a hint mask (each with its `bound` rectangle). Used by
make_dialog_resources.py."""

from booster_looks import add_booster_looks
from intro_targets import intro_target
from common_screens import (CREAM, FONT, NAVY, TITLE_FONT, node, rect, ref, stretch, text)

ART = "Sprites/Spelling/"
COMMON = "Sprites/Common/"
SLOT = (140, 156)
TILE = (156, 156)
P = "Panel"


def img(art, raycast=False, folder=ART, **extra):
    c = {"type": "Image", "sprite": folder + art, "raycastTarget": raycast}
    c.update(extra)
    return c


def clip(name, length, tracks):
    return {"name": name, "length": length, "tracks": tracks}


def track(path, prop, *keys):
    return {"path": path, "property": prop, "keys": list(keys)}


def anim(*clips, default=None):
    a = {"type": "Animation", "playAutomatically": False, "clips": list(clips)}
    if default:
        a["defaultClip"] = default
    return a


def pop(path, name, length=0.3):
    return clip(name, length, [track(path, "scale", 0, 0.6, 0.6, length * 0.6, 1.1, 1.1, length, 1, 1)])


def round_button(name, path, icon, size=132, art="round_btn", children=(), components=()):
    full = f"{path}/{name}"
    kids = [node("Icon", rect(size=(size * 0.62, size * 0.62), pos=(0, 4)), [img(icon)])] + list(children)
    return node(name, rect(size=(size, size)), [img(art, True), {"type": "Button", "targetGraphic": ref(full)},
                                                *components], kids)


MIRROR = {"type": "PuzzleGameHandLayout", "_switchType": 3}  # left-handed play mirrors the anchors


def holder(name, pos, button, clips=(), active=False, anchor=(0.5, 0.5)):
    comps = [anim(*clips)] if clips else []
    return node(name, rect(anchor, anchor, (150, 150), pos), comps, [button], active=active)


def booster(name, icon, label, x):
    path = f"{P}/Bottom/{name}"
    badge = node("countNode", rect((1, 1), (1, 1), (60, 60), (-14, -14)), [img("badge")],
                 [node("count", stretch(), [text("0", 30, CREAM, FONT)])])
    price = node("priceNode", rect((0.5, 0), (0.5, 0), (120, 44), (0, 8)), [img("bar", color="#141D3BCC", imageType=1)],
                 [node("Coin", rect((0, 0.5), (0, 0.5), (36, 36), (24, 0)), [img("coin")]),
                  node("price", rect((0, 0.5), (0, 0.5), (70, 40), (74, 0)), [text("0", 28, CREAM, FONT)])])
    locked = node("lockedState", rect(size=(56, 56), pos=(0, -6)), [img("icon_lock")])
    unlocked = node("unlockedState", stretch())
    mask = node("imgDisabledMask", rect(size=(150, 150)), [{"type": "Image", "sprite": ART + "round_btn",
                                                           "color": "#141D3B99", "raycastTarget": False}], active=False)
    caption = node("Caption", rect((0.5, 0), (0.5, 0), (200, 44), (0, -32)), [text(label, 30, CREAM, TITLE_FONT)])
    view = {"type": "BoosterBtn", "button": ref(path), "imgIcon": ref(path + "/Icon"), "imgDisabledMask": ref(path + "/imgDisabledMask"),
            "unlockedState": ref(path + "/unlockedState"), "lockedState": ref(path + "/lockedState"),
            "priceNode": ref(path + "/priceNode"), "countNode": ref(path + "/countNode"),
            "price": ref(path + "/priceNode/price"), "count": ref(path + "/countNode/count")}
    # Reminders pulse the icon twice; the no-target answer gives it a short shake.
    pulse = track("Icon", "scale", 0, 1, 1, 0.15, 1.25, 1.25, 0.3, 1, 1, 0.45, 1.18, 1.18, 0.6, 1, 1)
    shake = track("Icon", "rotation", 0, 0, 0.08, 14, 0.16, -14, 0.24, 8, 0.32, 0)
    reminders = anim(clip("Game_Dialog_bomb_tips", 0.6, [pulse]), clip("Game_Dialog_hint_tips", 0.6, [pulse]),
                     clip("Game_dialog_targetHint_qipao", 0.32, [shake]))
    button = node(name, rect(size=(150, 150), pos=(x, 0)),
                  [img("round_btn_orange", True), {"type": "Button", "targetGraphic": ref(path)}, view, MIRROR, reminders],
                  [node("Icon", rect(size=(92, 92), pos=(0, 6)), [img(icon)]), unlocked, locked, mask, badge, price,
                   caption])
    return add_booster_looks(button, path, ART + "round_btn_orange", ART + "sparkle")


# A guide lifts slots and grid letters when its step names them (the screen's highlight finder).
INTRO_HIGHLIGHT = {"type": "VIntroHighlight"}


def slot_template():
    t = P + "/Templates/LetterTemplate"
    cell = {"type": "Game2SlotView", "bound": ref(t + "/bound"), "background": ref(t + "/bg"),
            "txtLetter": ref(t + "/txtLetter"), "prompt": ref(t + "/prompt"), "eventTrigger": ref(t)}
    return node("LetterTemplate", rect(size=SLOT), [{"type": "CanvasGroup"}, {"type": "EventTrigger"}, cell, INTRO_HIGHLIGHT], [
        node("bound", rect(size=SLOT)),
        node("bg", rect(size=(SLOT[0] - 8, SLOT[1] - 8)), [img("slot", True, color="#F3E3C3FF")]),
        node("txtLetter", rect(size=SLOT, pos=(0, 6)), [text("", 96, NAVY, TITLE_FONT)]),
        node("prompt", rect(size=(76, 14), pos=(0, -52)), [img("prompt")], active=False)], active=False)


def letter_template():
    t = P + "/Templates/ChooseLetterTemplate"
    letter = {"type": "Game2GridLetter", "bound": ref(t + "/bound"), "background": ref(t + "/bg"),
              "txtLetter": ref(t + "/txtLetter"), "canvasGroup": ref(t), "eventTrigger": ref(t),
              "OverlayParent": ref(t + "/overlay")}
    return node("ChooseLetterTemplate", rect(size=TILE), [{"type": "CanvasGroup"}, {"type": "EventTrigger"}, letter, INTRO_HIGHLIGHT], [
        node("bound", rect(size=TILE)),
        node("bg", rect(size=(TILE[0] - 8, TILE[1] - 8)), [img("tile", True, color="#FFF6E4FF")]),
        node("txtLetter", rect(size=TILE, pos=(0, 6)), [text("", 100, NAVY, TITLE_FONT)]),
        node("overlay", rect(size=TILE))], active=False)


def mask_template():
    t = P + "/Templates/HintMaskTemplate"
    mask = {"type": "LetterHintMask", "Alpha": 0.55, "canvasGroup": ref(t), "txtLetter": ref(t + "/txtLetter"),
            "background": ref(t + "/bg"), "bound": ref(t + "/bound"), "letterType": 0}
    return node("HintMaskTemplate", rect(size=SLOT), [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, mask], [
        node("bound", rect(size=SLOT)),
        node("bg", rect(size=(SLOT[0] - 8, SLOT[1] - 8)), [img("hint_mask")]),
        node("txtLetter", rect(size=SLOT, pos=(0, 6)), [text("", 96, "#B9530EFF", TITLE_FONT)])], active=False)


def settings_node():
    path = f"{P}/Top/SettingNode"
    a = lambda *k: track("goSettingGroup", "alpha", *k)
    s = lambda *k: track("goSettingGroup", "scale", *k)
    clips = [clip("Game_Dialog_open_setting_node", 0.25,
                  [track("goSettingGroup", "active", 0, 1), a(0, 0, 0.25, 1), s(0, 0.8, 0.8, 0.25, 1, 1)]),
             clip("Game_Dialog_close_setting_node", 0.2, [a(0, 1, 0.2, 0), track("goSettingGroup", "active", 0.2, 0)])]
    setting = round_button("settingBtn", path, "icon_gear", 120)
    g = path + "/goSettingGroup"

    def row(i, label, tog, icon):
        tpath = f"{g}/Row{i}/{tog}"
        toggle = node(tog, rect((1, 0.5), (1, 0.5), (140, 80), (-84, 0)),
                      [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
                       {"type": "Toggle", "isOn": True, "targetGraphic": ref(tpath), "graphic": ref(tpath + "/On")}],
                      [node("Off", stretch(), [img("switch_off", folder=COMMON)]),
                       node("On", stretch(), [img("switch_on", folder=COMMON)])])
        return node(f"Row{i}", rect((0.5, 1), (0.5, 1), (520, 100), (0, -90 - 110 * i)), [], [
            node("Icon", rect((0, 0.5), (0, 0.5), (64, 64), (50, 0)), [img(icon, folder=COMMON)]),
            node("Label", rect((0, 0.5), (0, 0.5), (260, 70), (100, 0), (0, 0.5)), [text(label, 38, NAVY, FONT, alignment=3)]),
            toggle])

    rows = [row(0, "Music", "togMusic", "icon_music"), row(1, "Sound", "togSound", "icon_sound"),
            row(2, "Left hand", "togLeftHand", "icon_hand")]
    help_btn = node("btnHowToPlay", rect((0.5, 0), (0.5, 0), (420, 100), (0, 70)),
                    [{"type": "Image", "sprite": COMMON + "btn_green", "imageType": 1, "raycastTarget": True},
                     {"type": "Button", "targetGraphic": ref(g + "/btnHowToPlay")}],
                    [node("Label", stretch((16, 10, 16, 18)), [text("How to play", 40, CREAM, TITLE_FONT)])])
    close = node("btnSettingGroupClose", rect((1, 1), (1, 1), (84, 84), (-24, -24)),
                 [img("close", True, folder=COMMON), {"type": "Button", "targetGraphic": ref(g + "/btnSettingGroupClose")}])
    group = node("goSettingGroup", rect((1, 1), (1, 1), (580, 560), (-290, -360)),
                 [{"type": "Image", "sprite": COMMON + "panel", "imageType": 1, "raycastTarget": True}, {"type": "CanvasGroup"},
                  MIRROR],
                 rows + [help_btn, close], active=False)
    return node("SettingNode", rect((1, 1), (1, 1), (120, 120), (-90, -90)), [anim(*clips), MIRROR], [setting, group])


def spelling_screen():
    top = f"{P}/Top"
    level_labels = [node(f"txtLevel{i}", rect(size=(520, 90)), [text("Level", 56, CREAM, TITLE_FONT)], active=(i == 0))
                    for i in range(4)]
    coin = node("Coins", rect((0.5, 1), (0.5, 1), (250, 96), (250, -90)),
                [{"type": "Image", "sprite": ART + "bar", "imageType": 1, "raycastTarget": False},
                 {"type": "VUserResLabel", "flyTarget": ref(top + "/Coins/Coin"), "label": ref(top + "/Coins/Count")}],
                [node("Coin", rect((0, 0.5), (0, 0.5), (84, 84), (46, 0)), [img("coin")]),
                 node("Count", rect((0, 0.5), (0, 0.5), (150, 80), (170, 0)), [text("0", 44, CREAM, FONT)])])
    back = round_button("backBtn", top + "/Back", "icon_back", 120)
    top_bar = node("Top", rect((0, 1), (1, 1), (0, 200), (0, -100)), [], [
        node("Back", rect((0, 1), (0, 1), (120, 120), (90, -90)), [MIRROR], [back]),
        node("Level", rect((0.5, 1), (0.5, 1), (520, 90), (-110, -90)), [], level_labels),
        coin, settings_node()])

    side = f"{P}/Side"
    s = lambda path, *k: track(path, "scale", *k)
    # The extra-words and dictionary buttons play their own clips, so each carries them itself.
    extra_clips = [pop("", "game_tishici_chuxian", 0.4),
                   clip("game_tishici_get", 0.4, [s("", 0, 1, 1, 0.15, 1.25, 1.25, 0.4, 1, 1)]),
                   clip("game_tishici", 0.3, [track("", "rotation", 0, 0, 0.1, 12, 0.2, -12, 0.3, 0)])]
    extra_btn = node("extraBtnObj", rect(size=(140, 140)), [anim(*extra_clips)], [
        round_button("extraBtn", side + "/ExtraHolder/extraBtnObj", "icon_star", 140),
        node("extraBtnTip", rect((1, 1), (1, 1), (44, 44), (-10, -10)), [img("badge")], active=False)])
    dict_btn = round_button("dictBtn", side + "/DictHolder", "icon_book", 140,
                            components=[anim(pop("", "game_dictionary_appear", 0.4))])
    free = round_button("btnFreeHintVideo", side + "/FreeHintHolder", "icon_video", 140, children=[
        node("Hint", rect((1, 0), (1, 0), (56, 56), (-14, 14)), [img("icon_bulb")])])
    free_tips = node("tips", rect(size=(240, 60), pos=(0, -104)), [text("Free hint", 32, CREAM, TITLE_FONT)])
    fade = lambda path, *k: track(path, "alpha", *k)
    free_holder = node("FreeHintHolder", rect((1, 0.5), (1, 0.5), (150, 150), (-100, -600)), [anim(
        clip("game_dialog_hintVideo_appear", 0.3, [s("btnFreeHintVideo", 0, 0.4, 0.4, 0.3, 1, 1)]),
        clip("game_dialog_hintVideo_idle", 1.2, [s("btnFreeHintVideo", 0, 1, 1, 0.6, 1.06, 1.06, 1.2, 1, 1)]),
        clip("game_dialog_hintVideo_disappear", 0.25, [s("btnFreeHintVideo", 0, 1, 1, 0.25, 0.2, 0.2)])), MIRROR],
        [intro_target(free, "step23"), free_tips], active=False)
    video = node("tbVideo", rect((0, 0.5), (0, 0.5), (150, 150), (100, -600)), [anim(
        clip("game_dialog_video_appear", 0.3, [s("Btn", 0, 0.4, 0.4, 0.3, 1, 1)]),
        clip("game_dialog_video_disappear", 0.25, [s("Btn", 0, 1, 1, 0.25, 0.2, 0.2)])), MIRROR],
        [round_button("Btn", side + "/tbVideo", "icon_video", 140)], active=False)
    side_node = node("Side", stretch(), [], [
        node("ExtraHolder", rect((0, 0.5), (0, 0.5), (150, 150), (100, 130)), [MIRROR], [extra_btn],
             active=False),
        node("DictHolder", rect((1, 0.5), (1, 0.5), (150, 150), (-100, 130)),
             [MIRROR], [dict_btn], active=False),
        free_holder, video,
        node("bottomLeftGroup", rect((0, 0), (0, 0), (10, 10), (20, 20)), [{"type": "HorizontalLayoutGroup"}]),
        node("beginnerPackEntry", rect((0, 1), (0, 1), (150, 150), (100, -300)), [], [
            round_button("Btn", side + "/beginnerPackEntry", "icon_star", 130, "round_btn_orange"),
            node("Time", rect(size=(200, 50), pos=(0, -84)), [text("", 30, CREAM, FONT)])], active=False)])

    bottom = node("Bottom", rect((0.5, 0), (0.5, 0), (900, 200), (0, 190)), [], [
        booster("shuffleBtn", "icon_shuffle", "Shuffle", -300), intro_target(booster("pointHintBtn", "icon_bomb", "Blast", 0), "step28", tap=True),
        intro_target(booster("randomHintBtn", "icon_bulb", "Hint", 300), "step3", tap=True)], active=False)

    # The praise picture is the word's own sprite of the "Textures/words" atlas, set at its native size.
    praise = node("objPraiseWord", rect(size=(720, 150), pos=(0, 520)),
                  [anim(clip("game_guliyu", 1.2, [track("", "scale", 0, 0.3, 0.3, 0.25, 1.12, 1.12, 0.4, 1, 1, 1.2, 1, 1)]))],
                  [node("imgPraiseBg", rect(size=(442, 130)), [{"type": "Image", "raycastTarget": False}])], active=False)

    middle = [
        node("displayArea", rect(size=(980, 190), pos=(0, 300))),
        node("chooseArea", rect(size=(980, 560), pos=(0, -230)), [], [node("chooseLettersRoot", stretch())]),
        # The mascot stands at the hand's side above the slot row, clear of the row, the praise ribbon and
        # the top bar; left-handed play mirrors it with the side buttons. The skeleton is 250 units tall.
        node("dogAnimation", {**rect((1, 0.5), (1, 0.5), (180, 180), (-100, 500)), "scale": [0.72, 0.72, 1]},
             [{"type": "SkeletonAnimation", "skeletonData": "Spine/mascot"}, {"type": "SkeletonPlay"}, MIRROR]),
        node("preBonusBtn", rect(size=(10, 10)), active=False),
        node("dailyAnim", rect(size=(10, 10)), active=False),
        node("blastingNoTargetSign", rect(size=(200, 150), pos=(0, -430)), [img("no_target_bubble")], active=False),
        node("balstingParticale", rect(size=(160, 160)), [img("blast_burst")], active=False),
        node("randomHintParticle", rect(size=(120, 120)), [img("sparkle")], active=False),
    ]
    templates = node("Templates", stretch(), [], [slot_template(), letter_template(), mask_template()], active=False)
    # The top bar comes last: the settings panel it opens draws, and takes taps, above the board.
    panel = node(P, stretch(), [{"type": "CanvasGroup"}], [
        node("Backdrop", stretch(), [img("sky", folder=COMMON)]),
        node("fullScreenTouchArea", stretch(), [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                                                {"type": "EventTrigger"}])] + middle + [side_node, bottom, praise,
                                                                                          templates, top_bar])

    view = {"type": "Game2View", "fullScreenTouchArea": ref(P + "/fullScreenTouchArea"),
            "displayArea": ref(P + "/displayArea"), "chooseArea": ref(P + "/chooseArea"),
            "chooseLettersRoot": ref(P + "/chooseArea/chooseLettersRoot"),
            "letterTemplate": ref(P + "/Templates/LetterTemplate"),
            "chooseLetterTemplate": ref(P + "/Templates/ChooseLetterTemplate"),
            "hintMaskTemplate": ref(P + "/Templates/HintMaskTemplate"),
            "txtLevel": [ref(f"{top}/Level/txtLevel{i}") for i in range(4)],
            "dictBtn": ref(side + "/DictHolder/dictBtn"), "extraBtn": ref(side + "/ExtraHolder/extraBtnObj/extraBtn"),
            "extraBtnObj": ref(side + "/ExtraHolder/extraBtnObj"), "extraBtnTip": ref(side + "/ExtraHolder/extraBtnObj/extraBtnTip"),
            "btnFreeHintVideo": ref(side + "/FreeHintHolder/btnFreeHintVideo"), "tbVideo": ref(side + "/tbVideo"),
            "backBtn": ref(top + "/Back/backBtn"), "settingBtn": ref(top + "/SettingNode/settingBtn"),
            "btnSettingGroupClose": ref(top + "/SettingNode/goSettingGroup/btnSettingGroupClose"),
            "goSettingGroup": ref(top + "/SettingNode/goSettingGroup"),
            "btnHowToPlay": ref(top + "/SettingNode/goSettingGroup/btnHowToPlay"),
            "togMusic": ref(top + "/SettingNode/goSettingGroup/Row0/togMusic"),
            "togSound": ref(top + "/SettingNode/goSettingGroup/Row1/togSound"),
            "togLeftHand": ref(top + "/SettingNode/goSettingGroup/Row2/togLeftHand"),
            "preBonusBtn": ref(P + "/preBonusBtn"), "dailyAnim": ref(P + "/dailyAnim"),
            "blastingNoTargetSign": ref(P + "/blastingNoTargetSign"), "bottomRoot": ref(P + "/Bottom"),
            "bottomLeftGroup": ref(side + "/bottomLeftGroup"), "dogAnimation": ref(P + "/dogAnimation"),
            "beginnerPackEntry": ref(side + "/beginnerPackEntry"), "objPraiseWord": ref(P + "/objPraiseWord"),
            "imgPraiseBg": ref(P + "/objPraiseWord/imgPraiseBg"),
            "shuffleBtn": ref(P + "/Bottom/shuffleBtn"), "pointHintBtn": ref(P + "/Bottom/pointHintBtn"),
            "randomHintBtn": ref(P + "/Bottom/randomHintBtn"), "coinLabel": ref(top + "/Coins"),
            "randomHintParticle": ref(P + "/randomHintParticle"), "balstingParticale": ref(P + "/balstingParticale"), "canvasGroup": ref(P), "screenAnim": ref("#")}
    a = lambda *k: track(P, "alpha", *k)
    screen_clips = anim(clip("Game_Dialog_open", 0.3, [a(0, 0, 0.3, 1)]), clip("Game_Dialog_close", 0.3, [a(0, 1, 0.3, 0)]))
    return node("Game_Dialog2", stretch(), [{"type": "Canvas", "overrideSorting": True}, {"type": "GraphicRaycaster"},
                                            view, screen_clips], [panel])
