"""Layouts and art of the three account dialogs: the progress choice ("Main_Data_Change_Dialog", this
device's save and the cloud save side by side on their own cards), the confirmation of the picked save
("Main_Data_Confirm_Dialog", either card) and the notice that another device changed the progress
("Main_Other_Login_Dialog"). Button lists follow the login flow's indices: in the choice and the
confirmation index 0 is the cloud save and the confirmation. Used by make_dialog_resources.py; the
1080 x 1920 canvas keeps 60 px of margin."""
from pathlib import Path

from common_screens import (CREAM, NAVY, NAVY_SOFT, TITLE_FONT, button, close_button, dialog_root, node, pop_clips,
                            rect, ref, sprite, stretch, text)

ART = Path("resources/Sprites/Account")
ACCOUNT = "Sprites/Account/"
SIDES = {"local": ("TID_UI_LOCAL", "This device", "icon_device"), "cloud": ("TID_UI_SERVER", "Cloud", "icon_cloud")}


def art(name, **extra):
    c = sprite(name, **extra)
    c["sprite"] = ACCOUNT + name
    return c


def localized(value, tid, size, color=NAVY, font=TITLE_FONT, **extra):
    return [text(value, size, color, font, **extra), {"type": "VLocalizeLabel", "orgText": tid}]


def ribbon(tid, value, path, width=560):
    return node("Ribbon", rect((0.5, 1), (0.5, 1), (width, 118), (0, -8)), [sprite("ribbon", True)],
                [node("txtTitle", stretch((30, 22, 30, 16)), localized(value, tid, 46, CREAM))])


def card(side, name, width=400, height=520, pos=(0, 0), active=True, suffix=""):
    """One save's card: its header, its icon, the level text and the coins. Returns the node; the value
    labels are named txtLevel<suffix> and txtCoin<suffix>."""
    tid, header, icon = SIDES[side]
    kids = [
        node("Header", rect((0.5, 1), (0.5, 1), (width - 40, 70), (0, -56)), localized(header, tid, 40, NAVY)),
        node("Icon", rect((0.5, 1), (0.5, 1), (132, 132), (0, -166)), [art(icon)]),
        node("LevelCaption", rect((0.5, 1), (0.5, 1), (width - 60, 48), (0, -266)),
             localized("Level", "TID_UI_LEVEL", 32, NAVY_SOFT)),
        node("txtLevel" + suffix, rect((0.5, 1), (0.5, 1), (width - 60, 72), (0, -322)),
             [text("1-1", 60, NAVY, TITLE_FONT)]),
        node("CoinIcon", rect((0.5, 1), (0.5, 1), (64, 64), (-(width // 2) + 90, -424)),
             [{"type": "Image", "sprite": "Icon/coin_icon", "raycastTarget": False}]),
        node("txtCoin" + suffix, rect((0.5, 1), (0.5, 1), (width - 170, 64), (40, -424)),
             [text("0", 48, NAVY, TITLE_FONT, alignment=3)]),
        node("txtScore" + suffix, rect((0.5, 0), (0.5, 0), (width - 60, 40), (0, 30)),
             [text("", 28, NAVY_SOFT)], active=False),
    ]
    return node(name, rect(size=(width, height), pos=pos), [art("card_" + side)], kids, active)


def change_dialog():
    p = "Panel"
    local = card("local", "LocalCard", pos=(-215, -10))
    cloud = card("cloud", "CloudCard", pos=(215, -10))
    desc = node("txtDesc", rect((0.5, 1), (0.5, 1), (780, 100), (0, -170)),
                localized("Choose which progress to keep.", "TID_UI_LOGIN_CONFIRM", 38, NAVY_SOFT, lineSpacing=1.1))
    pick_local = button("btnLocal", rect(size=(360, 120), pos=(-215, -370)), "btn_blue", None, path=p,
                        children=[node("Label", stretch((16, 10, 16, 18)),
                                       localized("Keep this", "TID_UI_USE_THIS", 44, CREAM))])
    pick_cloud = button("btnCloud", rect(size=(360, 120), pos=(215, -370)), "btn_green", None, path=p,
                        children=[node("Label", stretch((16, 10, 16, 18)),
                                       localized("Keep this", "TID_UI_USE_THIS", 44, CREAM))])
    panel = node(p, rect(size=(920, 1000)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [desc, local, cloud, pick_local, pick_cloud,
                  ribbon("TID_UI_CHOOSE_PROGRESS", "Choose progress", p)])
    sides = (p + "/LocalCard/", p + "/CloudCard/")
    view = {"type": "DataChangeView",
            "txtLevel": [ref(s + "txtLevel") for s in sides], "txtCoin": [ref(s + "txtCoin") for s in sides],
            "txtScore": [ref(s + "txtScore") for s in sides],
            "buttons": [ref(p + "/btnCloud"), ref(p + "/btnLocal")]}
    return dialog_root("Main_Data_Change_Dialog", [view, pop_clips(p)], [panel])


def confirm_dialog():
    p = "Panel"
    local = card("local", "localBG", 460, 520, (0, 110), suffix="Local")
    cloud = card("cloud", "remoteBG", 460, 520, (0, 110), active=False, suffix="Server")
    desc = node("txtDesc", rect((0.5, 0), (0.5, 0), (660, 90), (0, 260)),
                localized("Choose which progress to keep.", "TID_UI_LOGIN_CONFIRM", 36, NAVY_SOFT, FONT_BODY))
    yes = button("btnConfirm", rect((0.5, 0), (0.5, 0), (280, 116), (-160, 110)), "btn_green", None, path=p,
                 children=[node("Label", stretch((16, 10, 16, 18)), localized("Confirm", "TID_UI_CONFIRM", 44, CREAM))])
    back = button("btnBack", rect((0.5, 0), (0.5, 0), (280, 116), (160, 110)), "btn_grey", None, path=p,
                  children=[node("Label", stretch((16, 10, 16, 18)), localized("Back", "TID_UI_BACK", 44, NAVY))])
    title = node("Ribbon", rect((0.5, 1), (0.5, 1), (700, 118), (0, -8)), [sprite("ribbon", True)],
                 [node("txtProgress", stretch((30, 22, 30, 16)), [text("Cloud", 40, CREAM, TITLE_FONT)])])
    panel = node(p, rect(size=(780, 1060)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [local, cloud, desc, yes, back, title])
    view = {"type": "DataConfirmView", "txtProgress": ref(p + "/Ribbon/txtProgress"), "txtDesc": ref(p + "/txtDesc"),
            "txtLevelServer": ref(p + "/remoteBG/txtLevelServer"), "txtCoinServer": ref(p + "/remoteBG/txtCoinServer"),
            "txtLevelLocal": ref(p + "/localBG/txtLevelLocal"), "txtCoinLocal": ref(p + "/localBG/txtCoinLocal"),
            "localBG": ref(p + "/localBG"), "remoteBG": ref(p + "/remoteBG"),
            "buttons": [ref(p + "/btnConfirm"), ref(p + "/btnBack")]}
    return dialog_root("Main_Data_Confirm_Dialog", [view, pop_clips(p)], [panel])


def other_login_dialog():
    p = "Panel"
    icon = node("Icon", rect((0.5, 1), (0.5, 1), (200, 160), (0, -230)), [art("icon_other_login")])
    message = node("txtMessage", stretch((56, 250, 56, 330)),
                   localized("Your progress was changed on another device. Sign in again to keep playing.",
                             "TID_CODE_OTHER_LOGIN", 38, NAVY, FONT_BODY, lineSpacing=1.1))
    again = button("btnLogin", rect((0.5, 0), (0.5, 0), (400, 120), (0, 110)), "btn_orange", None, path=p,
                   children=[node("Label", stretch((16, 10, 16, 18)),
                                  localized("Sign in again", "TID_UI_LOGIN_AGAIN", 44, CREAM))])
    panel = node(p, rect(size=(720, 760)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [icon, message, again, ribbon("TID_UI_NOTICE", "Notice", p, 420), close_button(p)])
    view = {"type": "CommonView", "buttons": [ref(p + "/btnLogin"), ref(p + "/btnClose")],
            "texts": [ref(p + "/txtMessage")], "images": [ref(p + "/Icon")]}
    return dialog_root("Main_Other_Login_Dialog", [view, pop_clips(p)], [panel])


FONT_BODY = "Fonts/NunitoSans-Bold"

DEVICE = """<svg xmlns="http://www.w3.org/2000/svg" width="132" height="132" viewBox="0 0 132 132">
  <rect x="36" y="10" width="60" height="112" rx="14" fill="#22315a"/>
  <rect x="42" y="22" width="48" height="82" rx="6" fill="#9fd4ff"/>
  <rect x="46" y="28" width="22" height="10" rx="5" fill="#ffffff" fill-opacity="0.6"/>
  <circle cx="66" cy="113" r="5" fill="#fff6e4"/>
  <path d="M55 70 L64 79 L80 58" fill="none" stroke="#3fae3a" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""
CLOUD = """<svg xmlns="http://www.w3.org/2000/svg" width="132" height="132" viewBox="0 0 132 132">
  <path d="M34 98 C16 98 10 82 18 71 C22 64 30 61 37 62 C39 44 55 34 70 38 C80 40 87 47 90 56 C104 54 118 64 116 80 C115 91 106 98 96 98 Z"
        fill="#ffffff" stroke="#22315a" stroke-width="6" stroke-linejoin="round"/>
  <path d="M66 88 L66 62 M55 72 L66 61 L77 72" fill="none" stroke="#2f7fd0" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def card_svg(fill, edge, inner):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="400" height="520" viewBox="0 0 400 520">
  <rect x="6" y="12" width="388" height="502" rx="34" fill="#0b1430" fill-opacity="0.18"/>
  <rect x="6" y="6" width="388" height="502" rx="34" fill="{edge}"/>
  <rect x="6" y="6" width="388" height="494" rx="34" fill="{fill}"/>
  <rect x="20" y="20" width="360" height="466" rx="24" fill="none" stroke="{inner}" stroke-width="4"/>
  <rect x="40" y="240" width="320" height="4" rx="2" fill="{inner}"/>
</svg>
"""


OTHER_LOGIN = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160">
  <rect x="14" y="22" width="62" height="116" rx="14" fill="#22315a"/>
  <rect x="20" y="34" width="50" height="86" rx="6" fill="#9fd4ff"/>
  <rect x="124" y="22" width="62" height="116" rx="14" fill="#22315a"/>
  <rect x="130" y="34" width="50" height="86" rx="6" fill="#ffd27a"/>
  <path d="M84 62 L116 62 M106 52 L116 62 L106 72" fill="none" stroke="#e0662f" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M116 98 L84 98 M94 88 L84 98 L94 108" fill="none" stroke="#e0662f" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def write_art():
    ART.mkdir(parents=True, exist_ok=True)
    files = {"icon_device": DEVICE, "icon_cloud": CLOUD, "icon_other_login": OTHER_LOGIN,
             "card_local": card_svg("#fffaf0", "#e4c999", "#f3e3c3"),
             "card_cloud": card_svg("#eaf5ff", "#9cc3e8", "#cfe5fa")}
    for name, body in files.items():
        (ART / f"{name}.svg").write_text(body)


def screens():
    """Resource path -> scene tree; the art is written beside."""
    write_art()
    return {"Dialogs/Main_Data_Change_Dialog": change_dialog(), "Dialogs/Main_Data_Confirm_Dialog": confirm_dialog(),
            "Dialogs/Main_Other_Login_Dialog": other_login_dialog()}
