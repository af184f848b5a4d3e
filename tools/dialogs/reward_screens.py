"""Layout of the reward dialog ("Main_Reward_Dialog"): a title banner, the reward cells on a plate in
front of a turning shine, the description, the video multiplier and the collect button. Used by
make_dialog_resources.py; the 1080 x 1920 canvas keeps 60 px of margin."""

from common_screens import CREAM, NAVY, NAVY_SOFT, TITLE_FONT, button, dialog_root, node, rect, ref, sprite, stretch, text

REWARD = "Sprites/Reward/"
BLUE_SHADE = "#1C5C9EFF"


def art(name, sliced=False, **extra):
    c = sprite(name, sliced, **extra)
    c["sprite"] = REWARD + name
    return c


def reward_clips(target):
    s = lambda *k: {"path": target, "property": "scale", "keys": list(k)}
    a = lambda *k: {"path": target, "property": "alpha", "keys": list(k)}

    def appear(name, length, peak):
        return {"name": name, "length": length,
                "tracks": [s(0, 0.3, 0.3, length * 0.6, peak, peak, length, 1, 1), a(0, 0, length * 0.4, 1)]}

    return {"type": "Animation", "playAutomatically": False, "clips": [
        appear("Main_Reward_appear", 0.3, 1.05),
        appear("Main_Reward_appear_box02", 0.45, 1.1),
        appear("Main_Reward_appear_box03", 0.4, 1.06),
        {"name": "Main_Reward_disappear", "length": 0.2, "tracks": [s(0, 1, 1, 0.2, 0.85, 0.85), a(0, 1, 0.2, 0)]},
        {"name": "Main_Reward_stand", "length": 6, "loop": True,
         "tracks": [{"path": target + "/Shine", "property": "rotation", "keys": [0, 0, 6, -360]}]},
    ]}


def reward_cell():
    # The cell's root has no picture of its own: the first image and the first text below it are the
    # reward's icon and count.
    icon = node("icon", rect(size=(160, 160), pos=(0, 34)), [{"type": "Image", "sprite": "Icon/coin_icon",
                                                              "raycastTarget": False}])
    bounce = {"type": "Animation", "playAutomatically": False, "defaultClip": "reward_num_bounce", "clips": [
        {"name": "reward_num_bounce", "length": 0.35,
         "tracks": [{"path": "", "property": "scale", "keys": [0, 1, 1, 0.15, 1.35, 1.35, 0.35, 1, 1]}]}]}
    num = node("num", rect(size=(240, 76), pos=(0, -96)), [text("100", 60, NAVY, TITLE_FONT), bounce])
    return node("itemTemplate", rect(size=(240, 300), pos=(0, 170)), [], [icon, num], active=False)


def reward_dialog():
    p = "Panel"
    title = node("imgTitle", rect(size=(720, 220), pos=(0, 560)), [art("title_level", preserveAspect=True)],
                 [node("txtTitle", stretch((96, 34, 96, 72)), [text("Reward", 54, CREAM, TITLE_FONT)])])
    shine = node("Shine", rect(size=(640, 640), pos=(0, 170)), [art("shine")])
    plate = node("Plate", rect(size=(800, 380), pos=(0, 170)), [art("plate")])
    content = node("contentRoot", rect(size=(780, 340), pos=(0, 170)), [
        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}])
    desc = node("txtDesc", rect(size=(780, 90), pos=(0, -80)), [text("", 38, NAVY_SOFT, lineSpacing=1.1)])
    video_path = p + "/btnVideo"
    video = button("btnVideo", rect(size=(600, 150), pos=(0, -300)), "btn_green", path=p, children=[
        node("icon", rect((0, 0.5), (0, 0.5), (96, 96), (96, 6)), [art("icon_video")]),
        node("num", stretch((170, 18, 40, 26)), [text("\u00d7 300", 64, CREAM, TITLE_FONT)]),
        # Above the button, where the whole line fits.
        node("txtDesc", rect(size=(800, 60), pos=(0, 112)), [text("", 34, NAVY)]),
    ])
    collect_path = p + "/CollectButton"
    collect = button("CollectButton", rect(size=(460, 140), pos=(0, -480)), "btn_blue", path=p, children=[
        node("txtCollectButtonBlue", stretch((16, 12, 16, 20)), [text("Collect", 56, BLUE_SHADE, TITLE_FONT)],
             active=False),
        node("txtCollectButtonGreen", stretch((16, 12, 16, 20)), [text("Collect", 56, CREAM, TITLE_FONT)]),
    ])
    collect["components"].append({"type": "ButtonBackgroundGroup", "normalGreen": "Sprites/Common/btn_green",
                                  "normalBlue": "Sprites/Common/btn_blue", "normalGray": "Sprites/Common/btn_grey"})
    panel = node(p, rect(size=(900, 1200)), [sprite("panel", True, raycastTarget=True), {"type": "CanvasGroup"}],
                 [shine, plate, content, reward_cell(), desc, video, collect, title])
    view = {"type": "MainRewardView", "contentRoot": ref(p + "/contentRoot"), "itemTemplate": ref(p + "/itemTemplate"),
            "txtDesc": ref(p + "/txtDesc"), "txtTitle": ref(p + "/imgTitle/txtTitle"),
            "CollectButton": ref(collect_path),
            "txtCollectButtonBlue": ref(collect_path + "/txtCollectButtonBlue"),
            "txtCollectButtonGreen": ref(collect_path + "/txtCollectButtonGreen"),
            "imgTitle": ref(p + "/imgTitle"), "sprLevelTitle": REWARD + "title_level",
            "sprDailyRewardTitle": REWARD + "title_daily", "sprRewardProTitle": REWARD + "title_pro",
            "btnVideo": ref(video_path), "BBG": ref(collect_path), "showTime": 0.3}
    return dialog_root("Main_Reward_Dialog", [view, reward_clips(p)], [panel])


def screens():
    """Resource path -> scene tree."""
    return {"Dialogs/Main_Reward_Dialog": reward_dialog()}
