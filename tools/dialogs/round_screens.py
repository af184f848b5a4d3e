"""Layouts of the dialogs around a level: pre-level, level clear, level background, extra words and the
dictionary, on the 1080 x 1920 canvas, in the look of common_screens.py. Used by make_dialog_resources.py."""
from intro_targets import intro_target
from common_screens import (CREAM, FONT, NAVY, NAVY_SOFT, TITLE_FONT, button, close_button, dialog_root, node,
                            pop_clips, rect, ref, sprite, stretch, text)

ROUND = "Sprites/Round/"
GOLD = "#F7B52AFF"
SHADE = "#141D3BB8"


def art(name, sliced=False, **extra):
    c = {"type": "Image", "sprite": ROUND + name, "raycastTarget": False}
    if sliced:
        c["imageType"] = 1
    c.update(extra)
    return c


def clip(name, length, *tracks, loop=False):
    c = {"name": name, "length": length, "tracks": list(tracks)}
    if loop:
        c["loop"] = True
    return c


def track(path, prop, *keys):
    return {"path": path, "property": prop, "keys": list(keys)}


def animation(*clips):
    return {"type": "Animation", "playAutomatically": False, "clips": list(clips)}


def pop(path, length=0.3):
    return [track(path, "scale", 0, 0.6, 0.6, length * 0.6, 1.08, 1.08, length, 1, 1), track(path, "alpha", 0, 0, length * 0.4, 1)]


def ribbon(title_name, label, width=560, y=-8):
    return node("Ribbon", rect((0.5, 1), (0.5, 1), (width, 124), (0, y)), [sprite("ribbon", True)],
                [node(title_name, stretch((30, 22, 30, 16)), [text(label, 52, CREAM, TITLE_FONT)])])


# --- pre-level -------------------------------------------------------------------------------

def level_item(i, path):
    name = f"Level{i + 1}"
    full = f"{path}/{name}"
    return node(name, rect(size=(160, 160), pos=(-220 + 220 * i, 0)),
                [art("level_slot", raycastTarget=True), {"type": "Button", "targetGraphic": ref(full)},
                 {"type": "MainPreGameLevelView", "Selected": ref(full + "/Selected"), "StarOn": ref(full + "/StarOn"),
                  "StarOff": ref(full + "/StarOff")}],
                [node("Selected", rect(size=(184, 184)), [art("slot_selected")], active=False),
                 node("Number", rect(size=(120, 80), pos=(0, 22)), [text(str(i + 1), 54, NAVY, TITLE_FONT)]),
                 node("StarOff", rect(size=(72, 72), pos=(0, -34)), [art("star_off")]),
                 node("StarOn", rect(size=(72, 72), pos=(0, -34)), [art("star_on")], active=False)])


def pre_game_dialog():
    name = "Main_Pre_Game_Dialog"
    c = "Content"
    p = c + "/Panel"
    levels_path = p + "/Levels"
    levels = node("Levels", rect((0.5, 1), (0.5, 1), (700, 190), (0, -250)), [],
                  [level_item(i, levels_path) for i in range(3)])
    tile = node("LetterTile", rect(size=(110, 110)), [art("letter_tile", True)],
                [node("Letter", stretch((0, 8, 0, 0)), [text("A", 60, NAVY, TITLE_FONT)])])
    letter_clips = [clip(f"Main_Pre_Game_Dialog_letter_group_{i}", 0.3, track("", "scale", 0, 0.9, 0.9, 0.15, 1.05, 1.05, 0.3, 1, 1))
                    for i in (1, 2, 3)]
    letters = node("Letters", rect((0.5, 1), (0.5, 1), (800, 130), (0, -470)),
                   [{"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": 4}, animation(*letter_clips)], [tile])
    hint = node("LettersLabel", rect((0.5, 1), (0.5, 1), (700, 60), (0, -375)), [text("Letters in this level", 34, NAVY_SOFT)])
    play_path = p + "/PlayArea"
    play = button("btnPlay", rect(size=(480, 150)), "btn_green", "Play", 72, path=play_path)
    video = button("btnVideo", rect(size=(120, 120), pos=(320, 0)), "btn_blue", "", path=play_path)
    hand = node("Hand", rect(size=(120, 140), pos=(150, -80)), [art("hand")], active=False)
    hand_clips = [clip("Main_Pre_Game_Dialog_play_hand_appear", 0.3, track("Hand", "active", 0, 1),
                       track("Hand", "alpha", 0, 0, 0.3, 1), track("Hand", "scale", 0, 1.4, 1.4, 0.3, 1, 1)),
                  clip("Main_Pre_Game_Dialog_play_hand", 1.0, track("Hand", "active", 0, 1),
                       track("Hand", "position", 0, 150, -80, 0.5, 130, -60, 1.0, 150, -80), loop=True)]
    play_area = node("PlayArea", rect((0.5, 0), (0.5, 0), (560, 180), (0, 150)), [animation(*hand_clips)], [play, video, hand])
    passed = node("levelPassed", rect((0, 1), (0, 1), (96, 96), (86, -150)), [art("badge_passed")], active=False)
    newest = node("levelNewest", rect((1, 1), (1, 1), (150, 60), (-110, -150)),
                  [sprite("btn_orange", True)], [node("Label", stretch((8, 6, 8, 10)), [text("NEW", 32, CREAM, TITLE_FONT)])],
                  active=False)
    panel = node("Panel", rect(size=(900, 860), pos=(0, -260)), [sprite("panel", True, raycastTarget=True)],
                 [ribbon("txtTitle", "Level 1-1"), close_button(p), passed, newest, levels, hint, letters, play_area])
    content = node(c, stretch(), [{"type": "CanvasGroup"}], [panel])
    mask = node("DecorMask", stretch(), [{"type": "Image", "color": SHADE, "raycastTarget": True, "enabled": False},
                                         {"type": "CanvasGroup", "alpha": 0}])
    # The decoration layer: the mascot on the panel's upper edge, its hint button on the paw, two bubbles.
    d = "DecorRoot"
    dog = node("Dog", rect(size=(360, 360), pos=(-220, 0)),
               [{"type": "SkeletonAnimation", "skeletonData": "Spine/pre_level_dog", "startingAnimation": "idle",
                 "startingLoop": True, "raycastTarget": False}, {"type": "SkeletonPlay"}])
    dog_click = node("btnDogClick", rect(size=(300, 300), pos=(-220, 0)),
                     [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                      {"type": "Button", "targetGraphic": ref(d + "/btnDogClick"), "transition": 0}])
    hb = d + "/btnDecorHint"
    hint_btn = node("btnDecorHint", rect(size=(140, 140), pos=(-70, 60)),
                    [art("level_slot", raycastTarget=True), {"type": "Button", "targetGraphic": ref(hb)},
                     {"type": "BoosterBtn", "button": ref(hb), "imgIcon": ref(hb + "/Icon"), "countNode": ref(hb + "/Count"),
                      "count": ref(hb + "/Count/Text"), "unlockedState": ref(hb + "/Icon")}],
                    [node("Icon", rect(size=(112, 112), pos=(0, 4)), [{"type": "Image", "sprite": "Icon/booster_decor_01",
                                                                       "raycastTarget": False}]),
                     node("Count", rect(size=(76, 56), pos=(46, -46)), [sprite("btn_orange", True)],
                          [node("Text", stretch((4, 4, 4, 8)), [text("0", 32, CREAM, TITLE_FONT)])])])
    intro_target(hint_btn, "step27")
    talk = node("TalkBubble", rect(size=(520, 150), pos=(150, 190)), [art("bubble", True), {"type": "CanvasGroup", "alpha": 0}],
                [node("txtDogClickMessage", stretch((26, 34, 26, 16)), [text("", 34, NAVY)])], active=False)
    change = node("ChangeBubble", rect(size=(560, 170), pos=(190, 200)), [art("bubble", True), {"type": "CanvasGroup"}],
                  [node("txtDecorBubble", stretch((28, 40, 28, 18)), [text("", 34, NAVY, lineSpacing=1.05)]),
                   node("btnDecorBubble", stretch(), [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                                                      {"type": "Button", "targetGraphic": ref(d + "/ChangeBubble/btnDecorBubble"),
                                                       "transition": 0}], active=False)])
    fx = node("newDecorFx", rect(size=(220, 220), pos=(0, 380)), [animation(
        clip("Main_Pre_decorRoot_newDecorFx_in", 0.6, track("", "scale", 0, 0.2, 0.2, 0.4, 1.25, 1.25, 0.6, 1, 1)),
        clip("Main_Pre_decorRoot_newDecorFx_out", 0.4, track("", "scale", 0, 1, 1, 0.4, 0.5, 0.5)))],
        [node("Glow", stretch(), [art("star_on", color="#FFF3C4AA")]),
         node("Image", rect(size=(190, 190)), [{"type": "Image", "sprite": "Icon/booster_decor_01_big", "raycastTarget": False}])],
        active=False)
    decor_clips = [
        clip("Main_Pre_decorRoot_change_speech_bubble_idle", 1.2,
             track("ChangeBubble", "position", 0, 190, 200, 0.6, 190, 212, 1.2, 190, 200), loop=True),
        clip("Main_Pre_decorRoot_change_speech_bubble_diasppear", 0.2, track("ChangeBubble", "alpha", 0, 1, 0.2, 0)),
        clip("Main_Pre_decorRoot_change_speech_bubble_appear", 0.3, *pop("ChangeBubble")),
        clip("Main_Pre_decorRoot_speech_bubble_appear", 0.3, track("TalkBubble", "active", 0, 1), *pop("TalkBubble"),
             track("ChangeBubble", "active", 0, 0)),
    ]
    decor = node(d, rect((0.5, 0.5), (0.5, 0.5), (1000, 400), (0, 360)), [animation(*decor_clips)],
                 [dog, dog_click, talk, change, hint_btn, fx])
    coins = node("CoinCounter", rect((0.5, 1), (0.5, 1), (300, 96), (0, -140)), [sprite("toast", True)],
                 [node("Coin", rect((0, 0.5), (0, 0.5), (80, 80), (50, 0)), [{"type": "Image", "sprite": "Icon/coin_icon",
                                                                               "raycastTarget": False}]),
                  node("txtCoinCount", stretch((100, 8, 20, 14)), [text("0", 44, CREAM, TITLE_FONT, alignment=3)])],
                 active=False)
    view = {"type": "MainPreGameView", "contentGroup": ref(c), "txtTitle": ref(p + "/Ribbon/txtTitle"),
            "btnClose": ref(p + "/btnClose"), "btnPlay": ref(play_path + "/btnPlay"), "levelPassed": ref(p + "/levelPassed"),
            "levelNewest": ref(p + "/levelNewest"), "letterTemplate": ref(p + "/Letters/LetterTile"),
            "letterGroupRoot": ref(p + "/Letters"), "levelItems": [ref(f"{levels_path}/Level{i + 1}") for i in range(3)],
            "btnVideo": ref(play_path + "/btnVideo"),
            "settings": [{"letterCount": 3, "spacing": 24, "fontSize": 70, "width": 130, "height": 130},
                         {"letterCount": 4, "spacing": 20, "fontSize": 66, "width": 124, "height": 124},
                         {"letterCount": 5, "spacing": 16, "fontSize": 62, "width": 118, "height": 118},
                         {"letterCount": 6, "spacing": 12, "fontSize": 56, "width": 106, "height": 106},
                         {"letterCount": 7, "spacing": 10, "fontSize": 50, "width": 96, "height": 96},
                         {"letterCount": 8, "spacing": 8, "fontSize": 46, "width": 86, "height": 86}],
            "btnDecorHint": ref(hb), "rtfCoinFlyTarget": ref("CoinCounter"), "coinFlyPoint": ref("CoinCounter/Coin"),
            "txtCoinCount": ref("CoinCounter/txtCoinCount"), "cgDecorAnimMask": ref("DecorMask"), "animDecor": ref(d),
            "decreTime": 0.45, "dogSkel": ref(d + "/Dog"), "txtDecorBubble": ref(d + "/ChangeBubble/txtDecorBubble"),
            "btnDecorBubble": ref(d + "/ChangeBubble/btnDecorBubble"), "newDecorFx": ref(d + "/newDecorFx"),
            "btnDogClick": ref(d + "/btnDogClick"), "txtDogClickMessage": ref(d + "/TalkBubble/txtDogClickMessage")}
    return dialog_root(name, [view, pop_clips(c, "Main_Pre_Game_Dialog")], [content, mask, decor, coins])


# --- level clear -----------------------------------------------------------------------------

def clear_slot(i):
    name = f"Slot{i + 1}"
    claw_clips = [clip("game_level_clear_gouzhua_appear", 0.5, track("Claw", "active", 0, 1),
                       track("Claw", "scale", 0, 2.2, 2.2, 0.3, 0.9, 0.9, 0.5, 1, 1), track("Claw", "alpha", 0, 0, 0.2, 1)),
                  clip("game_level_clear_gouzhua_idle", 1.6, track("Claw", "active", 0, 1),
                       track("Claw", "scale", 0, 1, 1, 0.8, 1.06, 1.06, 1.6, 1, 1), loop=True)]
    return node(name, rect(size=(180, 180), pos=(-230 + 230 * i, 0)), [art("level_slot"), animation(*claw_clips)],
                [node("Number", rect(size=(120, 70), pos=(0, -130)), [text(str(i + 1), 52, CREAM, TITLE_FONT)]),
                 node("Claw", rect(size=(160, 160)), [art("claw")], active=False)])


def game_clear_dialog():
    c = "Content"
    heading = lambda n, label: node(n, rect((0.5, 1), (0.5, 1), (760, 150), (0, -300)), [sprite("ribbon", True)],
                                    [node("Label", stretch((30, 26, 30, 20)), [text(label, 66, CREAM, TITLE_FONT)])],
                                    active=False)
    big = node("skelPlay", rect(size=(440, 440), pos=(0, 330)),
               [{"type": "SkeletonAnimation", "skeletonData": "Spine/clear_dog_big", "startingAnimation": "win",
                 "raycastTarget": False}, {"type": "SkeletonPlay"}], active=False)
    normal = node("skelPlayNormal", rect(size=(380, 380), pos=(0, 310)),
                  [{"type": "SkeletonAnimation", "skeletonData": "Spine/clear_dog_normal", "startingAnimation": "win_nomal",
                    "raycastTarget": False}, {"type": "SkeletonPlay"}], active=False)
    levels = node("goLevelRoot", rect(size=(720, 200), pos=(0, -60)), [], [clear_slot(i) for i in range(3)])
    dic_frame = node("DicFrame", rect((0, 0), (0, 0), (140, 140), (130, 130)), [],
                     [node("btnDic", stretch(), [art("book", raycastTarget=True), {"type": "Button",
                                                                                   "targetGraphic": ref(c + "/DicFrame/btnDic")}])])
    exword = node("ExwordFrame", rect((1, 0), (1, 0), (140, 140), (-130, 130)), [],
                  [node("goExword", stretch(), [{"type": "Image", "sprite": "Icon/coin_icon", "raycastTarget": False}])])
    daily = button("btnDailyEntry", rect(size=(560, 140), pos=(0, -330)), "btn_blue", "Daily Challenge", 54, path=c)
    tap_path = c + "/btnTapContinue"
    tap = node("btnTapContinue", rect((0.5, 0), (0.5, 0), (900, 120), (0, 360)),
               [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                {"type": "Button", "targetGraphic": ref(tap_path), "transition": 0},
                animation(clip("tap_to_continue_button_appear", 0.4, track("Label", "alpha", 0, 0, 0.4, 1)),
                          clip("tap_to_continue_button_ani", 1.4, track("Label", "alpha", 0, 1, 0.7, 0.45, 1.4, 1),
                               loop=True))],
               [node("Label", stretch(), [text("Tap to continue", 52, CREAM, TITLE_FONT)])])
    content = node(c, stretch(), [{"type": "CanvasGroup"}], [
        heading("goClearLevel", "Level Clear!"), heading("goClearMaster", "Master Clear!"), big, normal, levels,
        dic_frame, exword, daily, tap])
    cont = node("btnContinue", rect(size=(0, 0)), [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                                                 {"type": "Button", "targetGraphic": ref("btnContinue"), "transition": 0}])
    video = button("btnContinueVideo", rect((0.5, 0), (0.5, 0), (400, 120), (0, 220)), "btn_orange", "Watch", 44)
    view = {"type": "GameClearView", "goClearLevel": ref(c + "/goClearLevel"), "goClearMaster": ref(c + "/goClearMaster"),
            "btnDailyEntry": ref(c + "/btnDailyEntry"), "btnContinue": ref("btnContinue"),
            "btnContinueVideo": ref("btnContinueVideo"), "btnTapContinue": ref(tap_path),
            "btnDic": ref(c + "/DicFrame/btnDic"), "goExword": ref(c + "/ExwordFrame/goExword"),
            "skelPlay": ref(c + "/skelPlay"), "skelPlayNormal": ref(c + "/skelPlayNormal"),
            "goLevelRoot": ref(c + "/goLevelRoot"),
            "goLevels": [ref(f"{c}/goLevelRoot/Slot{i + 1}/Claw") for i in range(3)]}
    s = lambda *k: track(c, "scale", *k)
    a = lambda *k: track(c, "alpha", *k)
    clips = animation(clip("game_level_clear_open", 0.8, s(0, 0.7, 0.7, 0.5, 1.06, 1.06, 0.8, 1, 1), a(0, 0, 0.3, 1)),
                      clip("game_level_clear_close", 0.25, a(0, 1, 0.25, 0)),
                      clip("game_level_clear_nomal_open", 0.5, s(0, 0.85, 0.85, 0.35, 1.03, 1.03, 0.5, 1, 1), a(0, 0, 0.25, 1)),
                      clip("game_level_clear_nomal_close", 0.2, a(0, 1, 0.2, 0)))
    return dialog_root("Game_Clear_Dialog", [view, clips, {"type": "CanvasGroup"}], [content, cont, video])


# --- background ------------------------------------------------------------------------------

def background_dialog():
    view = {"type": "GameBackgroundDialogView", "imgBackground": ref("imgBackground"), "useSpriteRenderer": True,
            "rendererZ": 40, "bigArea": ref("bigArea"), "smallArea": ref("smallArea")}
    return dialog_root("Game_Background_Dialog", [view], [
        node("imgBackground", rect(size=(1080, 1920)), [{"type": "Image", "raycastTarget": False}]),
        node("bigArea", rect((0.5, 0.5), (0.5, 0.5), (1080, 900), (0, 120))),
        node("smallArea", rect((0.5, 0.5), (0.5, 0.5), (960, 1300), (0, 60)))])


# --- extra words -----------------------------------------------------------------------------

def extra_words_dialog():
    p = "Panel"
    row = node("WordRow", rect(size=(340, 96)), [art("word_row", raycastTarget=True),
                                                 {"type": "Button", "targetGraphic": ref(p + "/List/WordRow")}],
               [node("Word", stretch((16, 8, 16, 12)), [text("WORD", 44, NAVY, TITLE_FONT)])])
    words = node("List", rect((0.5, 1), (0.5, 1), (720, 560), (0, -190), (0.5, 1)),
                 [{"type": "GridLayoutGroup", "cellSize": [340, 96], "spacing": [28, 22], "constraint": 1,
                   "constraintCount": 2, "childAlignment": 1}], [row])
    empty = node("emptyBackground", rect((0.5, 1), (0.5, 1), (700, 420), (0, -430)), [art("sheet", True)],
                 [node("Label", stretch((30, 30, 30, 30)), [text("No extra words yet.\nFind words that are not on the board!",
                                                                  38, NAVY_SOFT, lineSpacing=1.2)])], active=False)
    reward = node("RewardRow", rect((0.5, 0), (0.5, 0), (420, 100), (0, 250)), [art("sheet", True)],
                  [node("Coin", rect((0, 0.5), (0, 0.5), (80, 80), (70, 0)), [{"type": "Image", "sprite": "Icon/coin_icon",
                                                                               "raycastTarget": False}]),
                   node("reward", stretch((130, 8, 30, 14)), [text("0", 52, NAVY, TITLE_FONT, alignment=3)])])
    info = node("rewardInfo", rect((0.5, 0), (0.5, 0), (760, 70), (0, 170)),
                [text("Paid when you clear the level", 34, NAVY_SOFT)], active=False)
    non = node("nonRewardInfo", rect((0.5, 0), (0.5, 0), (760, 70), (0, 170)),
               [text("Replays pay no coins", 34, "#A82A2AFF")], active=False)
    panel = node(p, rect(size=(860, 1100)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [ribbon("title", "Extra Words"), close_button(p), words, empty, reward, info, non])
    view = {"type": "ExtraWordsView", "btnClose": ref(p + "/btnClose"), "title": ref(p + "/Ribbon/title"),
            "content": ref(p + "/List/WordRow"), "contentParent": ref(p + "/List"), "reward": ref(p + "/RewardRow/reward"),
            "rewardInfo": ref(p + "/rewardInfo"), "nonRewardInfo": ref(p + "/nonRewardInfo"),
            "emptyBackground": ref(p + "/emptyBackground")}
    return dialog_root("Game_Extra_Word_Dialog", [view, pop_clips(p)], [panel])


# --- dictionary ------------------------------------------------------------------------------

def dictionary_page(path):
    show = path + "/objShow"
    lines = show + "/Viewport/trExplainParent"
    explain = node("trExplainParent", rect((0, 1), (1, 1), (0, 600), (0, 0), (0.5, 1)),
                   [{"type": "VerticalLayoutGroup", "spacing": 18, "childControlHeight": True, "childControlWidth": False,
                     "paddingLeft": 10, "paddingTop": 10}],
                   [node("txtWord", rect(size=(700, 90)), [text("word", 60, NAVY, TITLE_FONT, alignment=3)]),
                    node("objExplain", rect(size=(700, 60)), [text("", 36, NAVY, alignment=0, lineSpacing=1.1)]),
                    node("trTail", rect(size=(700, 20)))])
    shown = node("objShow", stretch((30, 40, 30, 110)), [{"type": "ScrollRect", "content": ref(lines),
                                                          "viewport": ref(show + "/Viewport"), "horizontal": False,
                                                          "vertical": True}],
                 [node("Viewport", stretch(), [{"type": "RectMask2D"}, {"type": "Image", "color": "#FFFFFF01"}], [explain])],
                 active=False)
    loading = node("objLoading", stretch((30, 40, 30, 110)), [], [
        node("Spinner", rect(size=(140, 140), pos=(0, 60)), [sprite("spinner")]),
        node("Label", rect(size=(700, 80), pos=(0, -70)), [text("Looking it up...", 40, NAVY_SOFT)])])
    network = node("objNetwork", stretch((30, 40, 30, 110)), [], [
        node("Icon", rect(size=(200, 150), pos=(0, 80)), [art("no_network")]),
        node("Label", rect(size=(720, 160), pos=(0, -90)),
             [text("No definition right now.\nCheck your connection and try again later.", 38, NAVY_SOFT, lineSpacing=1.15)])],
        active=False)
    constant = node("txtWordConstant", rect((0.5, 1), (0.5, 1), (760, 90), (0, -70)), [text("WORD", 56, NAVY, TITLE_FONT)])
    return node("Page", rect((0, 0), (0, 1), (800, 0), (400, 0)),
                [{"type": "DictionaryItemView", "objShow": ref(show), "objLoading": ref(path + "/objLoading"),
                  "objNetwork": ref(path + "/objNetwork"), "txtWord": ref(lines + "/txtWord"),
                  "txtWordConstant": ref(path + "/txtWordConstant"), "trExplainParent": ref(lines),
                  "objExplain": ref(lines + "/objExplain"), "trTail": ref(lines + "/trTail"),
                  "tabTwoTopBottom": [55, 55]}],
                [constant, shown, loading, network])


def dictionary_dialog():
    f = "Frame"
    bg = f + "/tfBackground"
    scroll = bg + "/scrollView"
    content = scroll + "/Viewport/Content"
    tabs_path = f + "/doubleTitle"

    def tab(name, x, label_name):
        full = f"{tabs_path}/{name}"
        return node(name, rect((0.5, 1), (0.5, 1), (380, 110), (x, 0), (0.5, 1)),
                    [sprite("btn_grey", True, raycastTarget=True), {"type": "Button", "targetGraphic": ref(full)},
                     {"type": "ButtonState", "belongGroup": ref(tabs_path), "btnContent": ref(full + "/" + label_name)}],
                    [node(label_name, stretch((16, 10, 16, 18)), [text("", 44, NAVY, TITLE_FONT)])])

    tabs = node("doubleTitle", rect((0.5, 1), (0.5, 1), (800, 110), (0, 0), (0.5, 1)), [{"type": "ControlGroup"}],
                [tab("titleLeftBtn", -196, "titleLeftBtnText"), tab("titleRightBtn", 196, "titleRightBtnText")],
                active=False)
    scroll_view = node("scrollView", stretch((20, 20, 20, 20)),
                       [{"type": "ScrollRect", "content": ref(content), "viewport": ref(scroll + "/Viewport"),
                         "horizontal": True, "vertical": False, "inertia": True}, {"type": "PageSnapScroller"}],
                       [node("Viewport", stretch(), [{"type": "RectMask2D"}, {"type": "Image", "color": "#FFFFFF01",
                                                                                "raycastTarget": True}],
                             [node("Content", rect((0, 0), (0, 1), (800, 0), (0, 0), (0, 0.5)),
                                   [{"type": "HorizontalLayoutGroup", "childControlHeight": True,
                                     "childForceExpandHeight": True}],
                                   [dictionary_page(content + "/Page")])])])
    dot = node("Dot", rect(size=(36, 36)), [], [node("on", stretch(), [art("dot_on")]),
                                                node("off", stretch(), [art("dot_off")], active=False)])
    dots = node("scrollDots", rect((0.5, 0), (0.5, 0), (400, 40), (0, 60)),
                [{"type": "ScrollDotsView"}, {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": 4}], [dot])
    background = node("tfBackground", stretch((0, 19, 0, 75.29)), [sprite("panel", True, raycastTarget=True)],
                      [scroll_view, dots, close_button(bg)])
    nxt = node("btnNext", rect((1, 0), (1, 0), (96, 96), (-80, -10)),
               [art("arrow_right", raycastTarget=True), {"type": "Button", "targetGraphic": ref(f + "/btnNext")}], active=False)
    prv = node("btnPrevious", rect((0, 0), (0, 0), (96, 96), (80, -10)),
               [art("arrow_left", raycastTarget=True), {"type": "Button", "targetGraphic": ref(f + "/btnPrevious")}],
               active=False)
    frame = node(f, rect(size=(860, 1240.29)), [{"type": "CanvasGroup"}], [background, tabs, nxt, prv])
    view = {"type": "DictionaryView", "doubleTitle": ref(tabs_path), "titleLeftBtn": ref(tabs_path + "/titleLeftBtn"),
            "titleRightBtn": ref(tabs_path + "/titleRightBtn"),
            "titleLeftBtnText": ref(tabs_path + "/titleLeftBtn/titleLeftBtnText"),
            "titleRightBtnText": ref(tabs_path + "/titleRightBtn/titleRightBtnText"),
            "pressedBtnImage": "Sprites/Common/btn_orange", "releasedBtnImage": "Sprites/Common/btn_grey",
            "titlePressedTextColor": CREAM, "titleReleasedTextColor": NAVY, "btnClose": ref(bg + "/btnClose"),
            "btnNext": ref(f + "/btnNext"), "btnPrevious": ref(f + "/btnPrevious"), "scrollView": ref(scroll),
            "scrollDots": ref(bg + "/scrollDots"), "scrollSnap": ref(scroll), "objWordCell": ref(content + "/Page"),
            "tfBackground": ref(bg)}
    return dialog_root("Game_Dictionary_Dialog", [view, pop_clips(f)], [frame])


def screens():
    return {
        "Dialogs/Main_Pre_Game_Dialog": pre_game_dialog(),
        "Dialogs/Game_Clear_Dialog": game_clear_dialog(),
        "Dialogs/Game_Background_Dialog": background_dialog(),
        "Dialogs/Game_Extra_Word_Dialog": extra_words_dialog(),
        "Dialogs/Game_Dictionary_Dialog": dictionary_dialog(),
    }
