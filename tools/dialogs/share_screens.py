"""Sharing and reminders: the invite dialog (mail, copied message, more), the thanks after a share, the
inviter's coin reward, the reminder offer and its guide to the system settings, and the invite row of the
settings. Used by make_dialog_resources.py."""

import copy

from common_screens import (CREAM, NAVY, NAVY_SOFT, TITLE_FONT, button, close_button, dialog_root, label_color, node,
                            pop_clips, rect, ref, sprite, stretch, text)

SHARE = "Sprites/Share/"
COIN = SHARE + "coin_badge"


def art(name, **extra):
    c = {"type": "Image", "sprite": name, "raycastTarget": False}
    c.update(extra)
    return c


def ribbon(label, width=620):
    return node("Ribbon", rect((0.5, 1), (0.5, 1), (width, 124), (0, -8)), [sprite("ribbon", True)],
                [node("txtTitle", stretch((30, 22, 30, 16)), [text(label, 50, CREAM, TITLE_FONT)])])


def icon_button(name, y, art_name, icon, label, path, active=True):
    b = button(name, rect((0.5, 1), (0.5, 1), (620, 116), (0, y)), art_name, path=path, children=[
        node("Icon", rect((0, 0.5), (0, 0.5), (76, 76), (70, 4)), [art(icon)]),
        node("Label", stretch((120, 10, 30, 18)), [text(label, 42, label_color(art_name), TITLE_FONT)])])
    b["active"] = active
    return b


def panel(children, height):
    return node("Panel", rect(size=(860, height)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                children + [close_button("Panel")])


def share_detail_dialog():
    p = "Panel"
    picture = node("Picture", rect((0.5, 1), (0.5, 1), (400, 250), (0, -280)), [art(SHARE + "friends")])
    desc = node("txtDesc", rect((0.5, 1), (0.5, 1), (700, 110), (0, -470)),
                [text("Invite a friend to play: you both get coins.", 38, NAVY, lineSpacing=1.1)])
    reward = node("Reward", rect((0.5, 1), (0.5, 1), (300, 96), (0, -590)), [sprite("panel", True, color="#F3E3C3FF")],
                  [node("Coin", rect((0, 0.5), (0, 0.5), (72, 72), (60, 0)), [art(COIN)]),
                   node("ShareRewardTextNormal", stretch((110, 8, 24, 8)), [text("100", 48, NAVY, TITLE_FONT)])])
    buttons = [icon_button("ShareButton1", -730, "btn_blue", "Sprites/Common/icon_mail", "Send a mail", p),
               icon_button("ShareButton2", -862, "btn_green", SHARE + "icon_copy", "Copy a message", p),
               # A further app's button; this system offers none.
               icon_button("ShareButton3", -994, "btn_orange", SHARE + "icon_share", "Share", p, active=False),
               icon_button("MoreButton", -994, "btn_grey", SHARE + "icon_more", "More ways", p)]
    view = {"type": "MainShareDetailView", "CloseButton": ref(p + "/btnClose"),
            "ShareButton1": ref(p + "/ShareButton1"), "ShareButton2": ref(p + "/ShareButton2"),
            "ShareButton3": ref(p + "/ShareButton3"), "MoreButton": ref(p + "/MoreButton"),
            "ShareRewardTextNormal": ref(p + "/Reward/ShareRewardTextNormal")}
    return dialog_root("Main_Share_Detail_Dialog", [view, pop_clips(p)],
                       [panel([ribbon("Invite friends"), picture, desc, reward] + buttons, 1130)])


def share_success_dialog():
    p = "Panel"
    picture = node("Picture", rect((0.5, 1), (0.5, 1), (320, 200), (0, -250)), [art(SHARE + "friends")])
    desc = node("txtDesc", rect((0.5, 1), (0.5, 1), (700, 200), (0, -470)),
                [text("Thanks for sharing!", 40, NAVY, lineSpacing=1.1)])
    ok = button("btnOk", rect((0.5, 0), (0.5, 0), (360, 116), (0, 100)), "btn_green", "OK", path=p)
    view = {"type": "CommonView", "buttons": [ref(p + "/btnOk"), ref(p + "/btnClose")], "texts": [ref(p + "/txtDesc")]}
    return dialog_root("Main_Share_Success_Dialog", [view, pop_clips(p)],
                       [panel([ribbon("Shared!", 460), picture, desc, ok], 760)])


def share_reward_dialog():
    p = "Panel"
    desc = node("txtDesc", rect((0.5, 1), (0.5, 1), (700, 110), (0, -200)),
                [text("Your friends joined the game. Here is your reward!", 38, NAVY, lineSpacing=1.1)])
    coins = node("Coins", rect((0.5, 1), (0.5, 1), (360, 120), (0, -360)), [sprite("panel", True, color="#F3E3C3FF")],
                 [node("Coin", rect((0, 0.5), (0, 0.5), (92, 92), (70, 0)), [art(COIN)]),
                  node("txtCount", stretch((130, 8, 24, 8)), [text("0", 56, NAVY, TITLE_FONT)])])
    collect = button("btnCollect", rect((0.5, 0), (0.5, 0), (400, 116), (0, 90)), "btn_orange", "Collect", path=p)
    view = {"type": "CommonView", "buttons": [ref(p + "/btnCollect")], "objects": [ref(p + "/Coins")]}
    root = dialog_root("Main_Share_Reward_Dialog", [view, pop_clips(p)],
                       [panel([ribbon("Friends joined", 520), desc, coins, collect], 660)])
    # The reward is taken with Collect only.
    root["children"][0]["children"] = [c for c in root["children"][0]["children"] if c["name"] != "btnClose"]
    return root


def notification_dialog():
    p = "Panel"
    bell = node("ContentIcon", rect((0.5, 1), (0.5, 1), (150, 150), (0, -230)), [sprite("icon_bell")])
    content = node("ContentText", rect((0.5, 1), (0.5, 1), (640, 170), (0, -420)),
                   [text("Turn on notifications so you never miss a daily puzzle.", 38, NAVY, lineSpacing=1.1)])
    sure = button("SureButton", rect((0.5, 0), (0.5, 0), (400, 116), (0, 90)), "btn_green", "Turn on", path=p)
    root = dialog_root("Main_Notification_Dialog", [], [panel([ribbon("Reminders", 480), bell, content, sure], 720)])
    view = {"type": "MainNotificationView", "CloseButton": ref(p + "/btnClose"), "SureButton": ref(p + "/SureButton"),
            "ContentText": ref(p + "/ContentText"), "ContentIcon": ref(p + "/ContentIcon"),
            "Icon3": "Sprites/Map/fish_icon"}
    root["components"] += [view, pop_clips(p)]
    return root


def notification_guide_dialog():
    p = "Panel"
    steps = node("txtSteps", rect((0.5, 1), (0.5, 1), (680, 330), (0, -330)),
                 [text("Notifications are off for this game.\nOpen the system settings and allow them to get "
                       "your reminders.", 38, NAVY, lineSpacing=1.15)])
    confirm = button("ConfirmButton", rect((0.5, 0), (0.5, 0), (460, 116), (0, 90)), "btn_blue", "Open settings",
                     path=p)
    view = {"type": "MainNotificationGuideView", "CloseButton": ref(p + "/btnClose"),
            "ConfirmButton": ref(p + "/ConfirmButton")}
    return dialog_root("Main_Notification_Guide_Dialog", [view, pop_clips(p)],
                       [panel([ribbon("Allow reminders", 560), steps, confirm], 720)])


def add_share_row(settings):
    """The settings panel grows by one button row at its foot: the invite button with its coin badge."""
    p = "Panel"
    settings = copy.deepcopy(settings)
    panel_node = settings["children"][0]
    panel_node["transform"]["sizeDelta"] = [860, 1290]
    share = icon_button("btnShare", -1154, "btn_orange", SHARE + "icon_share", "Invite friends", p)
    share["children"].append(node("coinIcon", rect((1, 1), (1, 1), (76, 76), (-20, -14)), [art(COIN)]))
    share["components"].append({"type": "ShareBtn", "btnShare": ref(p + "/btnShare"),
                                "coinIcon": ref(p + "/btnShare/coinIcon")})
    close = [c for c in panel_node["children"] if c["name"] == "btnClose"]
    panel_node["children"] = [c for c in panel_node["children"] if c["name"] != "btnClose"] + [share] + close
    return settings


def screens(real):
    """Resource path -> scene tree; the settings of `real` get the invite row."""
    out = {
        "Dialogs/Main_Share_Detail_Dialog": share_detail_dialog(),
        "Dialogs/Main_Share_Success_Dialog": share_success_dialog(),
        "Dialogs/Main_Share_Reward_Dialog": share_reward_dialog(),
        "Dialogs/Main_Notification_Dialog": notification_dialog(),
        "Dialogs/Main_Notification_Guide_Dialog": notification_guide_dialog(),
    }
    if "Dialogs/Main_Settings_Dialog" in real:
        out["Dialogs/Main_Settings_Dialog"] = add_share_row(real["Dialogs/Main_Settings_Dialog"])
    return out
