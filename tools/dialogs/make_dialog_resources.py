#!/usr/bin/env python3
"""Writes the UI root scene file and the demo art of every registered dialog resource.

Each dialog is a titled panel with a close button (screens fill the whole canvas) until its screen is
laid out for real; the screens laid out so far come from common_screens.py, round_screens.py (whose art round_art.py
draws), reward_screens.py, unlock_screens.py, map_book_screen.py, game_screen.py, spelling_screen.py and map_screen.py. Run from the
repository root:
python3 tools/dialogs/make_dialog_resources.py
"""
import json
from pathlib import Path

from common_screens import screens
import round_art
import round_screens
from reward_screens import screens as reward_screens
import unlock_screens
from game_screen import game_screens
from map_book_screen import screens as map_book_screens
from spelling_screen import spelling_screen
from map_screen import screens as map_screens
from platform_screens import screens as platform_screens
import daily_screens
from share_screens import screens as share_screens
from guide_screens import screens as guide_screens
from account_screens import screens as account_screens

OUT = Path("resources")
FONT = "Fonts/NunitoSans-Bold"

# Resource name -> view component. The fixed table first, then the declared dialogs.
DIALOGS = {
    "Main_Shop_Dialog": "ShopView",
    "Main_Loading_Dialog": "LoadingView",
    "Main_Change_Dialog": "LoadingView",
    "Main_Purchase_Success_Dialog": "PurchaseSuccessView",
    "Common_Message_Text_Dialog": "CommonMessageView",
    "Main_Rate_Dialog": "CommonMessageView",
    "Main_Feedback_Dialog": "CommonMessageView",
    "Main_Data_Change_Dialog": "DataChangeView",
    "Main_Data_Confirm_Dialog": "DataConfirmView",
    "Main_Account_Dialog": "MainAccountView",
    "Game_Dictionary_Dialog": "DictionaryView",
    "Game_Dialog": "PuzzleGameView",
    "Game_Dialog2": "Game2View",
    "Daily_Challenge_Clear": "DailyChallengeClearView",
    "Game_Background_Dialog": "GameBackgroundDialogView",
    "Main_Map_Book_Dialog": "MainMapBookView",
    "Main_Pre_Game_Dialog": "MainPreGameView",
    "Game_Clear_Dialog": "GameClearView",
    "Main_Beginner_Box_Dialog": "BeginnerBoxView",
    "Daily_Challenge_Dialog": "DailyChallengeView",
    "Game_Extra_Word_Dialog": "ExtraWordsView",
    "Main_Map_Dialog": "MainLevelMapView",
    "Main_Reward_Dialog": "MainRewardView",
    "Main_Beginner_Box_Reward_Dialog": "MainBeginnerBoxRewardView",
    "Main_Comeback_Reward_Dialog": "MainComebackRewardView",
    "Main_Dialog": "MainView",
    "Main_Feed_Desc_Dialog": "MainFeedDescDialogView",
    "Main_Feed_Surprise_Reward_Dialog": "MainFeedSurpriseView",
    "Main_How_To_Play_Dialog": "MainHowToPlayView",
    "Main_Notification_Dialog": "MainNotificationView",
    "Main_Notification_Guide_Dialog": "MainNotificationGuideView",
    "Main_Settings_Dialog": "MainSettingsView",
    "Main_Video_Dialog": "MainVideoView",
    "Main_No_Ads_Package_Dialog": "NoAdsPackDetailView",
    "Main_Package_Dialog": "PackDetailView",
    "Main_Shop_Pre_Bonus_Words_Dialog": "ShopFastView",
    "FAKE_AD": "FakeAdView",
}
# Whole screens: no panel clip, the panel fills the canvas.
SCREENS = {"Main_Dialog", "Main_Map_Dialog", "Game_Dialog", "Game_Dialog2", "Game_Background_Dialog",
           "Main_Loading_Dialog", "Main_Change_Dialog", "Daily_Challenge_Dialog", "FAKE_AD"}
# Screens the player cannot leave by a button.
NO_CLOSE = {"Main_Loading_Dialog", "Main_Change_Dialog", "Game_Background_Dialog"}
SMALL = {"Common_Message_Text_Dialog", "Main_Rate_Dialog", "Main_Feedback_Dialog", "Main_Data_Confirm_Dialog",
         "Main_Purchase_Success_Dialog", "Main_Notification_Dialog"}


def rect(amin=(0.5, 0.5), amax=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), (0, 0))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "active": active, "transform": transform, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def text(value, size, color, **extra):
    c = {"type": "Text", "text": value, "font": FONT, "fontSize": size, "color": color, "alignment": 4,
         "raycastTarget": False}
    c.update(extra)
    return c


TITLES = {"Main_Dialog": "Quillmere", "FAKE_AD": "Advert", "Common_Message_Text_Dialog": "Message",
          "Game_Dialog": "Crossword", "Game_Dialog2": "Spelling"}


def title_of(name):
    if name in TITLES:
        return TITLES[name]
    words = [w for w in name.split("_") if w not in ("Main", "Dialog", "Common")]
    return " ".join(w if w.isupper() else w.capitalize() for w in words) or name


def clips():
    s = lambda *k: {"path": "Panel", "property": "scale", "keys": list(k)}
    a = lambda *k: {"path": "Panel", "property": "alpha", "keys": list(k)}
    return {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": "pop_open", "length": 0.25, "tracks": [s(0, 0.86, 0.86, 0.17, 1.03, 1.03, 0.25, 1, 1),
                                                        a(0, 0, 0.12, 1)]},
        {"name": "pop_close", "length": 0.15, "tracks": [s(0, 1, 1, 0.15, 0.9, 0.9), a(0, 1, 0.15, 0)]},
    ]}


def dialog(name, view):
    screen = name in SCREENS
    size = (0, 0) if screen else ((760, 600) if name in SMALL else (880, 1040))
    panel_rect = stretch() if screen else rect(size=size)
    panel_image = ({"type": "Image", "color": "#35507AFF"} if screen else
                   {"type": "Image", "sprite": "Textures/Dialogs/panel_" + ("small" if name in SMALL else "large")})
    title_color = "#FFFFFFFF" if screen else "#2F2A3BFF"
    body_color = "#C9D6EEFF" if screen else "#8A7F72FF"
    top = (0.5, 1)
    children = [
        node("Title", rect(top, top, (size[0] - 200 if not screen else 900, 110), (0, -110)),
             [text(title_of(name), 68, title_color)]),
        node("Divider", rect(top, top, ((size[0] or 1080) - 160, 6), (0, -185)),
             [{"type": "Image", "sprite": "Textures/Dialogs/divider", "color": "#FFFFFF" + ("40" if screen else "FF"),
               "raycastTarget": False}]),
        node("Body", rect((0, 0), (1, 1), (-120, -320), (0, -40)),
             [text(name, 40, body_color, lineSpacing=1.2)]),
    ]
    if name not in NO_CLOSE:
        children.append(node("btnClose", rect((1, 1), (1, 1), (96, 96), (-70, -70)),
                             [{"type": "Image", "sprite": "Textures/Dialogs/close"},
                              {"type": "Button", "targetGraphic": {"ref": "Panel/btnClose"}},
                              {"type": "DialogCloseButton"}]))
    components = [{"type": "Canvas", "overrideSorting": True}, {"type": "GraphicRaycaster"}, {"type": view}]
    if not screen:
        components.append(clips())
    panel_components = [panel_image] + ([] if screen else [{"type": "CanvasGroup"}])
    return node(name, stretch(), components, [node("Panel", panel_rect, panel_components, children)])


def ui_root():
    manager = {"type": "VUIManager", "rootCanvas": {"ref": "#"}, "contentTrans": {"ref": "UIManager/Content"},
               "overlayTrans": {"ref": "UIManager/Overlay"}, "blackMask": {"ref": "UIManager/BlackMask"},
               "touchBlocker": {"ref": "UIManager/TouchBlocker"}}
    blocker = node("TouchBlocker", stretch(), [
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": -50}, {"type": "GraphicRaycaster"},
        {"type": "Image", "color": "#00000000"}, {"type": "Button", "transition": 0}])
    mask = node("BlackMask", stretch(), [
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": -50},
        {"type": "Image", "color": "#00000000", "raycastTarget": False}], active=False)
    return node("UI_Root", stretch(), [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "referencePixelsPerUnit": 100},
        {"type": "GraphicRaycaster"}],
        [node("UIManager", stretch(), [manager],
              [blocker, mask, node("Content", stretch()), node("Overlay", stretch())])])


def write(path, tree):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(tree, indent=1) + "\n")


def main():
    write(OUT / "UI" / "UI_Root.prefab", ui_root())
    real = {**screens(), **round_screens.screens(), **reward_screens(), **unlock_screens.screens()}
    real.update(map_book_screens())
    real.update(game_screens())
    real.update(map_screens())
    real.update(platform_screens())
    real.update(daily_screens.screens())
    daily_screens.write_art()
    real.update(share_screens(real))
    real.update(guide_screens())
    real.update(account_screens())
    real["Dialogs/Game_Dialog2"] = spelling_screen()
    round_art.write_all()
    unlock_screens.write_art()
    for name, view in DIALOGS.items():
        if "Dialogs/" + name not in real:
            write(OUT / "Dialogs" / f"{name}.prefab", dialog(name, view))
    for path, tree in real.items():
        write(OUT / f"{path}.prefab", tree)


if __name__ == "__main__":
    main()
