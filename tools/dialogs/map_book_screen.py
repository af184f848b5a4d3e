"""Layout of the map book ("Main_Map_Book_Dialog"): the chapter's title ribbon on top, the two page-kind
tabs (decorations, fish), four cells a page in a page-snap view with its dots and arrows, the chapter
booster button with its bubble, the chapter tabs in a row that scrolls along the bottom, and the look
of a chapter not reached yet. Used by make_dialog_resources.py; the 1080 x 1920 canvas keeps 60 px of
margin. The tab emblems and the padlock come from tools/art/make_map_book_art.py."""

from common_screens import (CREAM, NAVY, NAVY_SOFT, TITLE_FONT, close_button, dialog_root, node, pop_clips, rect,
                            ref, sprite, stretch, text)

BOOK = "MapBook/"
ROUND = "Sprites/Round/"
PANEL_W, PANEL_H = 960, 1640
PAGE_W, PAGE_H = 880, 1000
CELL_W, CELL_H = 420, 480
TAB = 124


def image(path, **extra):
    c = {"type": "Image", "sprite": path, "raycastTarget": False}
    c.update(extra)
    return c


def look(name, art, icon, icon_name):
    # One look of a tab: its button face and its emblem.
    return node(name, stretch(), [sprite(art, True)], [node(icon_name, rect(size=(72, 72)), [image(icon)])])


def kind_tab(name, path, icon, x):
    full = f"{path}/{name}"
    view = {"type": "MapBookChooseChapterIcon", "btnChapter": ref(full), "selectIcon": ref(full + "/selectRoot/icon"),
            "unSelectIcon": ref(full + "/unSelectRoot/icon"), "selectRoot": ref(full + "/selectRoot"),
            "unSelectRoot": ref(full + "/unSelectRoot"), "id": 0}
    return node(name, rect(size=(200, 112), pos=(x, 0)),
                [{"type": "Image", "color": "#FFFFFF01", "raycastTarget": True},
                 {"type": "Button", "targetGraphic": ref(full)}, view],
                [look("selectRoot", "btn_orange", icon, "icon"), look("unSelectRoot", "btn_grey", icon, "icon")])


def chapter_tab(path):
    full = f"{path}/tempChapterIcon"

    def face(name, ring):
        return node(name, stretch(), [], [node("icon", rect(size=(TAB, TAB)), [image(BOOK + "chapter_icon_01" + ring)])])

    view = {"type": "MapBookChooseChapterIcon", "btnChapter": ref(full), "selectIcon": ref(full + "/selectRoot/icon"),
            "unSelectIcon": ref(full + "/unSelectRoot/icon"), "selectRoot": ref(full + "/selectRoot"),
            "unSelectRoot": ref(full + "/unSelectRoot"), "id": 0}
    return node("tempChapterIcon", rect(size=(TAB, TAB)),
                [{"type": "Image", "color": "#FFFFFF01", "raycastTarget": True},
                 {"type": "Button", "targetGraphic": ref(full)}, view],
                [face("selectRoot", "_on"), face("unSelectRoot", "_off")])


def cell(path, name, pos):
    full = f"{path}/{name}"
    lock = node("padlock", rect(size=(84, 96), pos=(0, 70)), [image(BOOK + "padlock")])
    grey = "#9AA0ABFF"
    unlock = node("unlockRoot", stretch(), [image(BOOK + "cell")], [
        node("unlockImage", rect(size=(260, 260), pos=(0, 70)), [image(BOOK + "decor_01_1")]),
        node("unlockTitle", rect(size=(380, 60), pos=(0, -110)), [text("", 38, NAVY, TITLE_FONT)]),
        node("unlockDesc", rect(size=(380, 100), pos=(0, -185)), [text("", 28, NAVY_SOFT, lineSpacing=1.05)]),
    ])
    locked = node("lockRoot", stretch(), [image(BOOK + "cell")], [
        node("lockImage", rect(size=(260, 260), pos=(0, 70)), [image(BOOK + "decor_01_1", color=grey)]),
        lock,
        node("lockDesc", rect(size=(380, 120), pos=(0, -150)), [text("", 30, NAVY_SOFT, lineSpacing=1.05)]),
    ], active=False)
    fish = node("unlockFishRoot", stretch(), [image(BOOK + "cell")], [
        node("fishModelTexture", rect(size=(260, 200), pos=(0, 80)), [{"type": "RawImage", "raycastTarget": False}]),
        node("unlockFishTitle", rect(size=(380, 60), pos=(0, -110)), [text("", 38, NAVY, TITLE_FONT)]),
        node("unlockFishDesc", rect(size=(380, 100), pos=(0, -185)), [text("", 28, NAVY_SOFT, lineSpacing=1.05)]),
    ], active=False)
    fish_locked = node("lockFishRoot", stretch(), [image(BOOK + "cell")], [
        node("lockFishModelTexture", rect(size=(260, 200), pos=(0, 80)),
             [{"type": "RawImage", "raycastTarget": False, "color": grey}]),
        node("padlock", rect(size=(84, 96), pos=(0, 70)), [image(BOOK + "padlock")]),
        node("lockFishDesc", rect(size=(380, 120), pos=(0, -150)), [text("", 30, NAVY_SOFT, lineSpacing=1.05)]),
    ], active=False)
    view = {"type": "MainMapBookViewItem"}
    for part, sub in (("unlockRoot", ""), ("unlockImage", "unlockRoot/"), ("unlockTitle", "unlockRoot/"),
                      ("unlockDesc", "unlockRoot/"), ("lockRoot", ""), ("lockImage", "lockRoot/"),
                      ("lockDesc", "lockRoot/"), ("unlockFishRoot", ""), ("fishModelTexture", "unlockFishRoot/"),
                      ("unlockFishTitle", "unlockFishRoot/"), ("unlockFishDesc", "unlockFishRoot/"),
                      ("lockFishRoot", ""), ("lockFishModelTexture", "lockFishRoot/"),
                      ("lockFishDesc", "lockFishRoot/")):
        view[part] = ref(f"{full}/{sub}{part}")
    # Each look carries its own card, so a cell with no entry shows nothing.
    return node(name, rect(size=(CELL_W, CELL_H), pos=pos), [view],
                [unlock, locked, fish, fish_locked])


def page(path):
    full = f"{path}/mapBookGroup"
    cells = [cell(full, f"item{i}", ((-1 if i % 2 == 0 else 1) * (CELL_W / 2 + 10), (1 if i < 2 else -1) * (CELL_H / 2 + 10)))
             for i in range(4)]
    return node("mapBookGroup", rect(size=(PAGE_W, PAGE_H)),
                [{"type": "MapBookGroup", "items": [ref(f"{full}/item{i}") for i in range(4)]}], cells)


def bubble_clips(target):
    s = lambda *k: {"path": target, "property": "scale", "keys": list(k)}
    a = lambda *k: {"path": target, "property": "alpha", "keys": list(k)}
    return {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": "unlock_item_bubble_appear", "length": 0.25, "tracks": [s(0, 0.3, 0.3, 0.18, 1.06, 1.06, 0.25, 1, 1),
                                                                        a(0, 0, 0.12, 1)]},
        {"name": "unlock_item_bubble_disappear", "length": 0.18, "tracks": [s(0, 1, 1, 0.18, 0.4, 0.4),
                                                                           a(0, 1, 0.18, 0)]}]}


def dialog_clips(panel, pages):
    clips = pop_clips(panel)
    a = lambda *k: {"path": pages, "property": "alpha", "keys": list(k)}
    s = lambda *k: {"path": pages, "property": "scale", "keys": list(k)}
    clips["clips"] += [
        {"name": "Forms_unlock_show", "length": 0.3, "tracks": [a(0, 0, 0.3, 1), s(0, 0.94, 0.94, 0.3, 1, 1)]},
        {"name": "Forms_unlock_show01", "length": 0.25, "tracks": [a(0, 0, 0.25, 1)]}]
    return clips


def map_book_dialog():
    p = "Panel"
    un = p + "/unlockedRoot"
    pages = un + "/Pages"
    scroll = pages + "/scrollView"
    content = scroll + "/Viewport/traItemRoot"
    tabs = p + "/chapterTabs"
    tab_content = tabs + "/Viewport/chapterIconRoot"
    title = node("title", rect((0.5, 1), (0.5, 1), (760, 150), (0, -30), (0.5, 1)), [])
    kinds = node("kindTabs", rect((0.5, 1), (0.5, 1), (440, 112), (0, -196), (0.5, 1)), [],
                 [kind_tab("decIcon", p + "/kindTabs", BOOK + "tab_decor", -112),
                  kind_tab("fishIcon", p + "/kindTabs", BOOK + "tab_fish", 112)])
    scroll_view = node("scrollView", rect(size=(PAGE_W, PAGE_H), pos=(0, 0)),
                       [{"type": "ScrollRect", "content": ref(content), "viewport": ref(scroll + "/Viewport"),
                         "horizontal": True, "vertical": False, "inertia": True}, {"type": "PageSnapScroller"}],
                       [node("Viewport", stretch(), [{"type": "RectMask2D"},
                                                     {"type": "Image", "color": "#FFFFFF01", "raycastTarget": True}],
                             [node("traItemRoot", rect((0, 0), (0, 1), (PAGE_W, 0), (0, 0), (0, 0.5)),
                                   [{"type": "HorizontalLayoutGroup", "childControlWidth": False,
                                     "childControlHeight": False, "childForceExpandWidth": False,
                                     "childForceExpandHeight": False, "childAlignment": 3}])])])
    dot = node("Dot", rect(size=(30, 30)), [], [node("on", stretch(), [image(ROUND + "dot_on")]),
                                                node("off", stretch(), [image(ROUND + "dot_off")], active=False)])
    dots = node("scrollDots", rect(size=(600, 36), pos=(0, -PAGE_H / 2 - 34)),
                [{"type": "ScrollDotsView"}, {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": 4}],
                [dot])
    nxt = node("btnNext", rect(size=(96, 96), pos=(PAGE_W / 2 + 6, 0)),
               [image(ROUND + "arrow_right", raycastTarget=True), {"type": "Button", "targetGraphic": ref(pages + "/btnNext")}],
               active=False)
    pre = node("btnPre", rect(size=(96, 96), pos=(-PAGE_W / 2 - 6, 0)),
               [image(ROUND + "arrow_left", raycastTarget=True), {"type": "Button", "targetGraphic": ref(pages + "/btnPre")}],
               active=False)
    pool = node("pool", rect(size=(PAGE_W, PAGE_H)), [], [page(pages + "/pool")], active=False)
    pages_node = node("Pages", rect(size=(PAGE_W, PAGE_H), pos=(0, 20)), [{"type": "CanvasGroup"}],
                      [scroll_view, dots, pre, nxt, pool])
    booster = node("boosterBtn", rect((0, 0), (0, 0), (150, 150), (110, 300)),
                   [image(BOOK + "booster_plate", raycastTarget=True), {"type": "Button", "targetGraphic": ref(un + "/boosterBtn")}],
                   [node("rewardIcon", rect(size=(104, 104)), [image("Icon/booster_decor_01", preserveAspect=True)])])
    # The title belongs to a reached chapter: a locked one shows only its locked look.
    unlocked = node("unlockedRoot", stretch(), [], [title, pages_node, booster])
    locked = node("lockedRoot", stretch(), [], [
        node("padlock", rect(size=(168, 192), pos=(0, 120)), [image(BOOK + "padlock")]),
        node("txtLocked", rect(size=(720, 160), pos=(0, -60)),
             [text("", 44, NAVY, TITLE_FONT, lineSpacing=1.1), {"type": "VLocalizeLabel", "orgText": "TID_CODE_CHAPTER_LOCKED"}]),
    ], active=False)
    tab_row = node("chapterTabs", rect((0.5, 0), (0.5, 0), (PANEL_W - 80, TAB + 24), (0, 40), (0.5, 0)),
                   [{"type": "ScrollRect", "content": ref(tab_content), "viewport": ref(tabs + "/Viewport"),
                     "horizontal": True, "vertical": False, "inertia": True}],
                   [node("Viewport", stretch(), [{"type": "RectMask2D"},
                                                 {"type": "Image", "color": "#FFFFFF01", "raycastTarget": True}],
                         [node("chapterIconRoot", rect((0, 0), (0, 1), (PANEL_W - 80, 0), (0, 0), (0, 0.5)),
                               [{"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": 3,
                                 "childControlWidth": False, "childControlHeight": False,
                                 "childForceExpandWidth": False, "childForceExpandHeight": False}],
                               [chapter_tab(tab_content)])])])
    # Over the whole panel while the bubble shows, so a tap anywhere closes it.
    chat_close = node("boosterCloseBtn", stretch(), [{"type": "Image", "color": "#00000001", "raycastTarget": True},
                                                     {"type": "Button", "targetGraphic": ref(p + "/boosterCloseBtn")}],
                      active=False)
    chat = node("chatRoot", rect((0, 0), (0, 0), (620, 190), (400, 470)),
                [sprite("toast", True), bubble_clips("")],
                [node("boosterDesc", stretch((30, 24, 30, 24)), [text("", 34, CREAM, lineSpacing=1.1)])],
                active=False)
    panel = node(p, rect(size=(PANEL_W, PANEL_H)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [locked, unlocked, kinds, tab_row, close_button(p), chat_close, chat])
    view = {"type": "MainMapBookView", "lockedRoot": ref(p + "/lockedRoot"), "unlockedRoot": ref(un),
            "chapterIconRoot": ref(tab_content), "tempChapterIcon": ref(tab_content + "/tempChapterIcon"),
            "title": ref(un + "/title"), "boosterBtn": ref(un + "/boosterBtn"), "chatRoot": ref(p + "/chatRoot"),
            "boosterDesc": ref(p + "/chatRoot/boosterDesc"), "boosterCloseBtn": ref(p + "/boosterCloseBtn"),
            "rewardIcon": ref(un + "/boosterBtn/rewardIcon"), "traItemRoot": ref(content), "scrollSnap": ref(scroll),
            "mapBookGroup": ref(pages + "/pool/mapBookGroup"), "scrollDots": ref(pages + "/scrollDots"),
            "btnNext": ref(pages + "/btnNext"), "btnPre": ref(pages + "/btnPre"),
            "fishIcon": ref(p + "/kindTabs/fishIcon"), "decIcon": ref(p + "/kindTabs/decIcon"),
            "closeBtn": ref(p + "/btnClose"), "pool": ref(pages + "/pool")}
    return dialog_root("Main_Map_Book_Dialog", [view, dialog_clips(p, pages)], [panel])


def screens():
    """Resource path -> scene tree."""
    return {"Dialogs/Main_Map_Book_Dialog": map_book_dialog()}
