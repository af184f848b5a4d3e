"""The privacy dialog: a ribbon title, a text that scrolls inside the panel with its scroll bar, and the
privacy, terms and continue buttons (shown for help only). Used by make_dialog_resources.py."""

from common_screens import (CREAM, NAVY, TITLE_FONT, button, close_button, dialog_root, node, pop_clips, rect, ref,
                            sprite, stretch, text)


def privacy_dialog():
    p = "Panel"
    ribbon = node("Ribbon", rect((0.5, 1), (0.5, 1), (620, 124), (0, -8)), [sprite("ribbon", True)],
                  [node("txtTitle", stretch((30, 22, 30, 16)), [text("Privacy Policy", 50, CREAM, TITLE_FONT)])])
    content = node("txtContent", stretch((20, 20, 60, 20)),
                   [text("Read how we handle your data.", 40, NAVY, alignment=1, lineSpacing=1.1)])
    fill = node("Fill", stretch(), [sprite("panel", True, color="#4A5A86FF")])
    bar = node("ScrollBar", rect((1, 0), (1, 1), (24, -40), (-22, 0)),
               [sprite("panel", True, color="#D8C8A6FF", raycastTarget=True),
                {"type": "Slider", "direction": 2, "value": 1, "fillRect": ref(p + "/Body/ScrollBar/Fill")}], [fill])
    body = node("Body", rect((0.5, 1), (0.5, 1), (760, 560), (0, -450)),
                [sprite("panel", True, color="#F3E3C3FF")], [content, bar])
    rows = []
    for i, (name, art, label) in enumerate((("OnPrivacyPolicy", "btn_blue", "Privacy policy"),
                                            ("OnTermsAndService", "btn_grey", "Terms of service"),
                                            ("OnContinue", "btn_green", "Continue"))):
        rows.append(button(name, rect((0.5, 0), (0.5, 0), (560, 104), (0, 330 - 124 * i)), art, label, 42,
                           path=p + "/Buttons"))
    buttons = node("Buttons", stretch(), [], rows)
    panel = node(p, rect(size=(860, 1150)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [ribbon, body, buttons, close_button(p)])
    view = {"type": "VMainPrivacyPolicy", "titleText": ref(p + "/Ribbon/txtTitle"),
            "contentText": ref(p + "/Body/txtContent"), "buttons": ref(p + "/Buttons"),
            "scrollBar": ref(p + "/Body/ScrollBar")}
    return dialog_root("Main_Privacy_Policy_Dialog", [view, pop_clips(p)], [panel])


def screens():
    return {"Dialogs/Main_Privacy_Policy_Dialog": privacy_dialog()}
