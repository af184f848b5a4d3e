"""The tutorial's guide dialogs (dimming, text box beside the puppy, arrow and hand templates, the layer the
lifted targets go to, the got-it button) and the how-to-play pages. Used by make_dialog_resources.py."""

from common_screens import (CREAM, NAVY, TITLE_FONT, button, close_button, dialog_root, node, pop_clips, rect, ref,
                            sprite, stretch, text)

INTROS = "Textures/Intros/"
GUIDES = {
    "Main_Guide_Dialog": ("MainIntroDialog", "MainIntroView", True, False),
    "Main_Guide_No_Button_Dialog": ("MainIntroNoButtonDialog", "MainIntroNoButtonView", False, False),
    "Main_Guide_No_Button_Dialog_1": ("MainIntroNoButtonDialog", "MainIntroNoButtonView", False, False),
    "Main_Guide_Ani_Dialog": ("MainIntroAnimationDialog", "MainIntroAnimationView", True, True),
}


def intro_image(name, sliced=False, **extra):
    c = {"type": "Image", "sprite": INTROS + name, "raycastTarget": False}
    if sliced:
        c["imageType"] = 1
    c.update(extra)
    return c


def arrow_clips():
    """Per direction: a slide in, an idle bob and a fade out, all on the copy's own "Art" child."""
    clips = []
    moves = {"up": (0, -1), "down": (0, 1), "left": (1, 0), "right": (-1, 0)}
    for word, (dx, dy) in moves.items():
        pos = lambda *k: {"path": "Art", "property": "position", "keys": list(k)}
        alpha = lambda *k: {"path": "Art", "property": "alpha", "keys": list(k)}
        clips.append({"name": f"intro_arrow_{word}_appear", "length": 0.3,
                      "tracks": [pos(0, dx * 60, dy * 60, 0.3, 0, 0), alpha(0, 0, 0.2, 1)]})
        clips.append({"name": f"intro_arrow_{word}", "length": 0.8, "wrapMode": 2,
                      "tracks": [pos(0, 0, 0, 0.4, dx * 24, dy * 24, 0.8, 0, 0)]})
        clips.append({"name": f"intro_arrow_{word}_disappear", "length": 0.2, "tracks": [alpha(0, 1, 0.2, 0)]})
    return {"type": "Animation", "playAutomatically": False, "clips": clips}


def arrow_template():
    # The arrow points down at its target: its pivot is the tip.
    art = node("Art", rect(size=(120, 150), pivot=(0.5, 0)), [intro_image("arrow")])
    return node("Arrow", rect(size=(120, 150), pivot=(0.5, 0)), [arrow_clips()], [art], active=False)


def hand_template():
    art = node("Art", rect(size=(140, 170), pivot=(0.3, 1)), [intro_image("hand")])
    tap = {"type": "Animation", "playAutomatically": True, "clips": [
        {"name": "hand_tap", "length": 0.9, "wrapMode": 2,
         "tracks": [{"path": "Art", "property": "scale", "keys": [0, 1, 1, 0.45, 0.86, 0.86, 0.9, 1, 1]}]}]}
    return node("Hand", rect(size=(140, 170)), [tap], [art], active=False)


def puppy(name, x, mirrored):
    return node(name, rect((0.5, 0.5), (0.5, 0.5), (220, 240), (x, 0)),
                [intro_image("puppy")], [], active=not mirrored) | (
        {"transform": {**rect((0.5, 0.5), (0.5, 0.5), (220, 240), (x, 0)), "localScale": [-1, 1, 1]}}
        if mirrored else {})


def content_box(got_it):
    height = 300 if got_it else 220
    box_children = [node("ContentText", stretch((36, 28 + (90 if got_it else 0), 36, 28)),
                         [text("", 40, NAVY, alignment=4, lineSpacing=1.1)])]
    if got_it:
        got = button("GotItButton", rect((0.5, 0), (0.5, 0), (300, 92), (0, 62)), "btn_green", "Got it", 40,
                     path="Root/Content")
        got["children"][0]["components"].append({"type": "VLocalizeLabel", "textId": "TID_UI_GOT_IT"})
        got["components"].append({"type": "VIntroHand", "Target": ref("Root/Content/GotItButton/Hand"),
                                  "Duration": 5, "Unlock": True})
        got["children"].append(hand_template() | {"name": "Hand"})
        box_children.append(got)
    # 640 wide, so the puppy beside it (220 wide, overlapping its edge a little) stays on a 1080 wide screen.
    return node("Content", rect((0.5, 0.5), (0.5, 0.5), (640, height), (0, -300)),
                [intro_image("text_box", True)], box_children + [puppy("AssistRight", 420, False),
                                                                 puppy("AssistLeft", -420, True)])


def guide(name):
    cls, view, got_it, animated = GUIDES[name]
    r = "Root"
    mask = node("MaskLayer", stretch(), [{"type": "Image", "color": "#000000B4", "raycastTarget": True},
                                         {"type": "VIntroMask", "IsBlockTouch": True}])
    children = [mask, node("TempRoot", stretch()), content_box(got_it)]
    if animated:
        children.insert(2, node("AniRoot", rect(size=(520, 420), pos=(0, 260))))
    children += [arrow_template(), node("HandTemplate", rect(size=(140, 170)), [], [], active=False)]
    children[-1] = hand_template()
    fields = {"type": view, "MaskLayer": ref(r + "/MaskLayer"), "Content": ref(r + "/Content"),
              "ContentText": ref(r + "/Content/ContentText"), "Arrow": ref(r + "/Arrow"),
              "Hand": ref(r + "/Hand"), "TempRoot": ref(r + "/TempRoot"),
              "AssistLeft": ref(r + "/Content/AssistLeft"), "AssistRight": ref(r + "/Content/AssistRight")}
    if got_it:
        fields["GotItButton"] = ref(r + "/Content/GotItButton")
    if animated:
        fields["AniRoot"] = ref(r + "/AniRoot")
    return dialog_root(name, [{"type": cls}, fields, pop_clips(r + "/Content", "guide")],
                       [node(r, stretch(), [], children)])


def how_to_play():
    p = "Panel"
    page = node("Page", rect((0, 0), (0, 1), (760, 0), (380, 0)),
                [{"type": "HowToPlayPageView", "txtTilte": ref(f"{p}/Scroll/Viewport/Items/Page/Title"),
                  "txtIntro": ref(f"{p}/Scroll/Viewport/Items/Page/Intro"),
                  "retAttach": ref(f"{p}/Scroll/Viewport/Items/Page/Attach")}],
                [node("Title", rect((0.5, 1), (0.5, 1), (700, 80), (0, -50)), [text("", 48, NAVY, TITLE_FONT)]),
                 node("Attach", rect((0.5, 1), (0.5, 1), (520, 420), (0, -320)), [sprite("panel", True,
                                                                                        color="#F3E3C3FF")]),
                 node("Intro", rect((0.5, 0), (0.5, 0), (700, 200), (0, 130)),
                      [text("", 36, NAVY, lineSpacing=1.1)])])
    items = node("Items", rect((0, 0), (0, 1), (760, 0), (0, 0), pivot=(0, 0.5)),
                 [{"type": "HorizontalLayoutGroup", "childControlWidth": False, "childControlHeight": True}], [page])
    viewport = node("Viewport", stretch(), [{"type": "RectMask2D"}, {"type": "Image", "color": "#FFFFFF01",
                                                                      "raycastTarget": True}], [items])
    scroll = node("Scroll", rect(size=(760, 820), pos=(0, 10)),
                  [{"type": "ScrollRect", "content": ref(f"{p}/Scroll/Viewport/Items"),
                    "viewport": ref(f"{p}/Scroll/Viewport"), "horizontal": True, "vertical": False},
                   {"type": "PageSnapScroller"}], [viewport])
    dot = node("Dot", rect(size=(28, 28)), [], [
        node("on", stretch(), [sprite("switch_on", color="#22315AFF")]),
        node("off", stretch(), [sprite("switch_off", color="#22315A80")], active=False)])
    dots = node("Dots", rect((0.5, 0), (0.5, 0), (400, 40), (0, 120)),
                [{"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": 4}, {"type": "ScrollDotsView"}],
                [dot])
    nxt = button("btnNext", rect((1, 0.5), (1, 0.5), (96, 96), (-10, 10)), "btn_blue", ">", 52, path=p)
    pre = button("btnPre", rect((0, 0.5), (0, 0.5), (96, 96), (10, 10)), "btn_blue", "<", 52, path=p)
    ribbon = node("Ribbon", rect((0.5, 1), (0.5, 1), (620, 124), (0, -8)), [sprite("ribbon", True)],
                  [node("txtTitle", stretch((30, 22, 30, 16)), [text("How to play", 50, CREAM, TITLE_FONT)])])
    panel = node(p, rect(size=(880, 1180)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [ribbon, scroll, dots, nxt, pre, close_button(p)])
    view = {"type": "MainHowToPlayView", "txtTitle": ref(f"{p}/Ribbon/txtTitle"), "btnClose": ref(f"{p}/btnClose"),
            "scrollSnap": ref(f"{p}/Scroll"), "traItemRoot": ref(f"{p}/Scroll/Viewport/Items"),
            "objTemplate": ref(f"{p}/Scroll/Viewport/Items/Page"), "scrollDots": ref(f"{p}/Dots"),
            "btnNext": ref(f"{p}/btnNext"), "btnPre": ref(f"{p}/btnPre")}
    return dialog_root("Main_How_To_Play_Dialog", [view, pop_clips(p)], [panel])


def screens():
    out = {f"Dialogs/{name}": guide(name) for name in GUIDES}
    out["Dialogs/Main_How_To_Play_Dialog"] = how_to_play()
    return out
