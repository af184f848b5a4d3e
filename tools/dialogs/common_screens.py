"""Layouts of the screens every player meets first and the shared overlays: the message box, the toast
layer, the waiting overlay, the splash, the loading dialog and the two curtains, the title and the
settings. Used by make_dialog_resources.py; the 1080 x 1920 canvas keeps 60 px of margin."""

FONT = "Fonts/NunitoSans-Bold"
TITLE_FONT = "Fonts/Comfortaa-Bold"
COMMON = "Sprites/Common/"
NAVY = "#22315AFF"
CREAM = "#FFF6E4FF"
NAVY_SOFT = "#4A5A86FF"
SHADE = "#141D3BFF"


def rect(amin=(0.5, 0.5), amax=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return rect((0, 0), (1, 1), (-(left + right), -(top + bottom)), ((left - right) / 2, (bottom - top) / 2))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "active": active, "transform": transform, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def text(value, size, color=NAVY, font=FONT, alignment=4, **extra):
    c = {"type": "Text", "text": value, "font": font, "fontSize": size, "color": color, "alignment": alignment,
         "raycastTarget": False}
    c.update(extra)
    return c


def sprite(name, sliced=False, **extra):
    c = {"type": "Image", "sprite": COMMON + name, "raycastTarget": False}
    if sliced:
        c["imageType"] = 1
    c.update(extra)
    return c


def ref(path):
    return {"ref": path}


def label_color(art):
    return NAVY if art == "btn_grey" else CREAM


def button(name, transform, art, label=None, label_size=48, path="", children=(), sliced=True):
    full = f"{path}/{name}" if path else name
    kids = list(children)
    if label is not None:
        kids.append(node("Label", stretch((16, 10, 16, 18)), [text(label, label_size, label_color(art), TITLE_FONT)]))
    return node(name, transform, [sprite(art, sliced, raycastTarget=True), {"type": "Button", "targetGraphic": ref(full)}],
                kids)


def pop_clips(target, prefix="pop"):
    s = lambda *k: {"path": target, "property": "scale", "keys": list(k)}
    a = lambda *k: {"path": target, "property": "alpha", "keys": list(k)}
    return {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": prefix + "_open", "length": 0.25, "tracks": [s(0, 0.86, 0.86, 0.17, 1.03, 1.03, 0.25, 1, 1),
                                                            a(0, 0, 0.12, 1)]},
        {"name": prefix + "_close", "length": 0.15, "tracks": [s(0, 1, 1, 0.15, 0.9, 0.9), a(0, 1, 0.15, 0)]}]}


def fade_clips(target, prefix, seconds):
    a = lambda *k: {"path": target, "property": "alpha", "keys": list(k)}
    return {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": prefix + "_open", "length": seconds, "tracks": [a(0, 0, seconds, 1)]},
        {"name": prefix + "_close", "length": seconds, "tracks": [a(0, 1, seconds, 0)]}]}


def dialog_root(name, components, children):
    return node(name, stretch(), [{"type": "Canvas", "overrideSorting": True}, {"type": "GraphicRaycaster"}]
                + components, children)


def close_button(path):
    return node("btnClose", rect((1, 1), (1, 1), (104, 104), (-36, -36)),
                [sprite("close", raycastTarget=True), {"type": "Button", "targetGraphic": ref(path + "/btnClose")}])


# --- message box ------------------------------------------------------------------------------

def message_dialog(name):
    p = "rtRoot"
    # Narrow enough to leave the close button's corner free.
    ribbon = node("Ribbon", rect((0.5, 1), (0.5, 1), (350, 112), (-12, -6)), [sprite("ribbon", True)],
                  [node("txtTitle", stretch((26, 22, 26, 16)), [text("Notice", 44, CREAM, TITLE_FONT)])])
    image = node("Image0", rect((0.5, 1), (0.5, 1), (96, 96), (0, -178)), [
        {"type": "Image", "sprite": "Textures/CommonMsg/quit_icon", "raycastTarget": False}], active=False)
    message = node("messageLabel", stretch((44, 150, 44, 236)),
                   [text("", 36, NAVY, lineSpacing=1)])
    one = button("buttonOne", rect((0.5, 0), (0.5, 0), (320, 112), (0, 86)), "btn_orange", "OK", path=p)
    two1 = button("buttonTwo1", rect((0.5, 0), (0.5, 0), (214, 108), (-118, 86)), "btn_green", "Yes", path=p)
    two2 = button("buttonTwo2", rect((0.5, 0), (0.5, 0), (214, 108), (118, 86)), "btn_grey", "No", path=p)
    for b, field in ((one, "button0Label"), (two1, "button1Label"), (two2, "button2Label")):
        b["children"][-1]["name"] = field
    panel = node(p, rect(size=(529, 653)), [sprite("panel", True), {"type": "CanvasGroup"}],
                 [ribbon, image, message, one, two1, two2, close_button(p)])
    view = {"type": "CommonMessageView", "txtTitle": ref(p + "/Ribbon/txtTitle"),
            "messageLabel": ref(p + "/messageLabel"), "button0Label": ref(p + "/buttonOne/button0Label"),
            "button1Label": ref(p + "/buttonTwo1/button1Label"), "button2Label": ref(p + "/buttonTwo2/button2Label"),
            "buttonOne": ref(p + "/buttonOne"), "buttonTwo1": ref(p + "/buttonTwo1"),
            "buttonTwo2": ref(p + "/buttonTwo2"), "buttonClose": ref(p + "/btnClose"), "rtRoot": ref(p),
            "images": [ref(p + "/Image0")]}
    return dialog_root(name, [view, pop_clips(p)], [panel])


# --- toast layer and waiting overlay ----------------------------------------------------------

def prompt_layer():
    toast = node("Toast", rect((0.5, 0.5), (0.5, 0.5), (900, 132), (0, 60)),
                 [sprite("toast", True), {"type": "CanvasGroup"}],
                 [node("promptLabel", stretch((48, 16, 48, 16)), [text("", 40, CREAM)])], active=False)
    effect = node("effect", stretch())
    a = lambda *k: {"path": "Toast", "property": "alpha", "keys": list(k)}
    s = lambda *k: {"path": "Toast", "property": "scale", "keys": list(k)}
    clips = {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": "common_tips_appear", "length": 0.25, "tracks": [a(0, 0, 0.15, 1), s(0, 0.8, 0.8, 0.25, 1, 1)]},
        {"name": "common_tips_disappear", "length": 0.25, "tracks": [a(0, 1, 0.25, 0)]}]}
    layer = {"type": "VCommonPromptLayer", "promptLabel": ref("Toast/promptLabel"), "imgPromotBg": ref("Toast"),
             "effect": ref("effect")}
    return node("Common_Prompt_Layer", stretch(), [{"type": "Canvas", "overrideSorting": True}, layer, clips],
                [toast, effect])


def waiting_dialog():
    shade = node("Shade", stretch(), [{"type": "Image", "color": "#141D3BA0"}])
    spinner = node("anim", rect(size=(160, 160), pos=(0, 60)), [sprite("spinner")])
    message = node("message", rect(size=(860, 120), pos=(0, -110)), [text("", 42, CREAM)])
    close = node("closeBtn", rect((1, 1), (1, 1), (104, 104), (-96, -150)),
                 [sprite("close", raycastTarget=True), {"type": "Button", "targetGraphic": ref("closeBtn")}])
    wait = {"type": "VMainWaitingDialog", "message": ref("message"), "closeBtn": ref("closeBtn"), "anim": ref("anim")}
    return node("Main_Waiting_Dialog", stretch(), [{"type": "Canvas", "overrideSorting": True}, wait],
                [shade, spinner, message, close])


# --- splash, loading and curtains -------------------------------------------------------------

def splash_dialog():
    sky = node("Sky", stretch(), [sprite("sky", raycastTarget=True)])
    logo = node("logo", rect(size=(900, 280), pos=(0, 120)), [sprite("logo", color="#FFFFFF00")])
    return node("Main_Splash_Dialog", stretch(),
                [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 30000}, {"type": "GraphicRaycaster"},
                 {"type": "VMainSplashDialog", "logo": ref("logo")}], [sky, logo])


def loading_content(root):
    bar_path = root + "/objLoading/loadingRoot/Bar"
    bar = node("Bar", rect(size=(760, 56), pos=(0, -520)), [sprite("bar_bg", True)],
               [node("progressBar", rect((0, 0.5), (0, 0.5), (744, 40), (8, 0), (0, 0.5)), [sprite("bar_fill", True)])])
    percent = node("txtProgress", rect(size=(400, 70), pos=(0, -600)), [text("0%", 40, CREAM)])
    tips = node("txtTips", rect(size=(900, 150), pos=(0, -740)), [text("", 38, CREAM, lineSpacing=1.1)])
    logo = node("Logo", rect(size=(900, 280), pos=(0, 360)), [sprite("logo")])
    loading_root = node("loadingRoot", stretch(), [], [logo, bar, percent, tips])
    tag = node("txtProgressTag", rect((0, 1), (0, 1), (360, 60), (240, -100)),
               [text("TEST BUILD", 30, "#FFF6E499", alignment=3)], active=False)
    obj_loading = node("objLoading", stretch(), [], [loading_root, tag])
    skip = button("btnSkipVideo", rect((1, 0), (1, 0), (240, 96), (-180, 140)), "btn_grey", "Skip", 40,
                  path=root + "/objVideo")
    video = node("objVideo", stretch(), [], [
        node("rawImage", rect(size=(1386, 640)), [{"type": "RawImage", "raycastTarget": False}]), skip], active=False)
    sky = node("Sky", stretch(), [sprite("sky", raycastTarget=True)])
    view = {"type": "LoadingView", "objLoading": ref(root + "/objLoading"), "progressBar": ref(bar_path + "/progressBar"),
            "txtProgress": ref(root + "/objLoading/loadingRoot/txtProgress"),
            "txtProgressTag": ref(root + "/objLoading/txtProgressTag"),
            "txtTips": ref(root + "/objLoading/loadingRoot/txtTips"), "objVideo": ref(root + "/objVideo"),
            "rawImage": ref(root + "/objVideo/rawImage"), "btnSkipVideo": ref(root + "/objVideo/btnSkipVideo"),
            "loadingRoot": ref(root + "/objLoading/loadingRoot")}
    return view, [sky, obj_loading, video]


def loading_dialog(name, clip_seconds=None):
    view, children = loading_content("Curtain")
    curtain = node("Curtain", stretch(), [{"type": "CanvasGroup"}], children)
    components = [view] + ([fade_clips("Curtain", "change", clip_seconds)] if clip_seconds else [])
    return dialog_root(name, components, [curtain])


# --- title and settings -----------------------------------------------------------------------

def main_dialog():
    sky = node("Sky", stretch(), [sprite("sky", raycastTarget=True)])
    logo = node("Logo", rect(size=(900, 280), pos=(0, 420)), [sprite("logo")])
    tagline = node("Tagline", rect(size=(900, 80), pos=(0, 240)), [text("Find every word", 44, CREAM, TITLE_FONT)])
    play = button("btnPlay", rect(size=(520, 168)), "btn_orange", "Play", 76, path="PlayArea")
    play_area = node("PlayArea", rect(size=(560, 200), pos=(0, -600)), [
        {"type": "Animation", "playAutomatically": False, "defaultClip": "play_click", "clips": [
            {"name": "play_click", "length": 0.2,
             "tracks": [{"path": "btnPlay", "property": "scale", "keys": [0, 1, 1, 0.1, 0.9, 0.9, 0.2, 1, 1]}]}]}],
        [play])
    far = 6000
    frames = [node(n, rect(size=s, pos=p), [{"type": "Image", "color": SHADE, "raycastTarget": False}])
              for n, s, p in (("Top", (2 * far, far), (0, 100 + far / 2)), ("Bottom", (2 * far, far), (0, -100 - far / 2)),
                              ("Left", (far, 200), (-100 - far / 2, 0)), ("Right", (far, 200), (100 + far / 2, 0)))]
    mask = node("mask", rect(size=(200, 200)), [sprite("hole_cover", raycastTarget=True)], frames)
    hole = node("Hole", rect(size=(200, 200)), [], [mask], active=False)
    view = {"type": "MainView", "btnPlay": ref("PlayArea/btnPlay"), "mask": ref("Hole/mask"),
            "imgPlay": ref("PlayArea/btnPlay"), "onPlayClickAnim": ref("PlayArea")}
    return dialog_root("Main_Dialog", [view], [sky, logo, tagline, play_area, hole])


def switch_art(on, off, inverted):
    # The hand switch shows its "on" object while left-handed play is off, so its art is swapped.
    on_art, off_art = ("switch_off", "switch_on") if inverted else ("switch_on", "switch_off")
    return [node(on, stretch(), [sprite(on_art)]), node(off, stretch(), [sprite(off_art)], active=False)]


def settings_dialog():
    p = "Panel"
    rows = []
    view = {"type": "MainSettingsView", "btnClose": ref(p + "/btnClose")}
    specs = (("Music", "icon_music", "togMusic", "imgMusicOn", "imgMusicOff"),
             ("Sound", "icon_sound", "togSound", "imgSoundOn", "imgSoundOff"),
             ("Notifications", "icon_bell", "togNotify", "imgNotifyOn", "imgNotifyOff"),
             ("Left hand", "icon_hand", "togleftHand", "goLeftHandOn", "goLeftHandOff"))
    for i, (label, icon, tog, on, off) in enumerate(specs):
        row = f"Row{i}"
        tog_path = f"{p}/{row}/{tog}"
        label_comps = [text(label, 44, NAVY, alignment=3)]
        if tog == "togleftHand":  # the hand label names the other hand and follows the language
            label_comps.append({"type": "VLocalizeLabel", "orgText": "TID_UI_LEFT_HAND"})
        label_node = node("txtLeftHand" if tog == "togleftHand" else "Label",
                          rect((0, 0.5), (0, 0.5), (420, 80), (150, 0), (0, 0.5)), label_comps)
        toggle = node(tog, rect((1, 0.5), (1, 0.5), (164, 92), (-100, 0)),
                      [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": True}, {"type": "Toggle", "isOn": True,
                                                                                       "targetGraphic": ref(tog_path)}],
                      switch_art(on, off, tog == "togleftHand"))
        rows.append(node(row, rect((0.5, 1), (0.5, 1), (700, 120), (0, -200 - 132 * i)),
                         [sprite("panel", True, color="#F3E3C3FF")],
                         [node("Icon", rect((0, 0.5), (0, 0.5), (84, 84), (80, 0)), [sprite(icon)]), label_node, toggle]))
        view[tog] = ref(tog_path)
        view[on] = ref(f"{tog_path}/{on}")
        view[off] = ref(f"{tog_path}/{off}")
    view["txtLeftHand"] = ref(f"{p}/Row3/txtLeftHand")
    buttons = []
    for i, (name, art, icon, label) in enumerate((("btnContactUs", "btn_blue", "icon_mail", "Contact us"),
                                                  ("btnPrivacy", "btn_grey", "icon_shield", "Privacy policy"),
                                                  ("btnHowToPlay", "btn_green", "icon_help", "How to play"))):
        b = button(name, rect((0.5, 1), (0.5, 1), (620, 112), (0, -770 - 128 * i)), art, path=p, children=[
            node("Icon", rect((0, 0.5), (0, 0.5), (72, 72), (64, 4)), [sprite(icon)]),
            node("Label", stretch((110, 10, 30, 18)), [text(label, 42, label_color(art), TITLE_FONT)])])
        buttons.append(b)
        view[name] = ref(f"{p}/{name}")
    ribbon = node("Ribbon", rect((0.5, 1), (0.5, 1), (560, 124), (0, -8)), [sprite("ribbon", True)],
                  [node("Title", stretch((30, 22, 30, 16)), [text("Settings", 54, CREAM, TITLE_FONT)])])
    panel = node(p, rect(size=(860, 1150)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [ribbon] + rows + buttons + [close_button(p)])
    return dialog_root("Main_Settings_Dialog", [view, pop_clips(p)], [panel])


def screens():
    """Resource path -> scene tree."""
    return {
        "Dialogs/Common_Message_Text_Dialog": message_dialog("Common_Message_Text_Dialog"),
        "Dialogs/Common_Prompt_Layer": prompt_layer(),
        "Dialogs/Main_Waiting_Dialog": waiting_dialog(),
        "Dialogs/Main_Splash_Dialog": splash_dialog(),
        "Dialogs/Main_Loading_Dialog": loading_dialog("Main_Loading_Dialog"),
        "Dialogs/Main_Change_Dialog": loading_dialog("Main_Change_Dialog", 0.4),
        "Dialogs/Main_Change_01_Dialog": loading_dialog("Main_Change_01_Dialog", 0.25),
        "Dialogs/Main_Dialog": main_dialog(),
        "Dialogs/Main_Settings_Dialog": settings_dialog(),
    }
