"""The looks every booster button shares: a locked and an unlocked look (its own image and the icon's
tint; the icon itself is the booster row's and stays), a burst of sparks on each tap of an unlocked
button and the clip played when it unlocks while shown. Used by game_screen.py and spelling_screen.py."""

from common_screens import node, rect, ref

UNLOCK_CLIP = "booster_unlock"
LOCKED_TINT = "#8E97ADFF"
LOCKED_ICON_TINT = "#FFFFFF66"
SPARK_COLOUR = "#FFE08AFF"


def add_booster_looks(button, path, background, spark):
    """`button` is the booster's node at `path`, its own image `background`; `spark` the particle sprite."""
    comp = next(c for c in button["components"] if c["type"] == "BoosterBtn")
    comp["settings"] = [
        {"sprBackgroundIcon": background, "cBackgroundColor": LOCKED_TINT, "cItemColor": LOCKED_ICON_TINT},
        {"sprBackgroundIcon": background, "cBackgroundColor": "#FFFFFFFF", "cItemColor": "#FFFFFFFF"},
    ]
    sparks = {"type": "ParticleSystem", "raycastTarget": False, "color": SPARK_COLOUR, "sprite": spark,
              "playOnAwake": False, "loop": False, "duration": 0.1, "rate": 0, "burst": 14, "lifetime": 0.45,
              "speed": 320, "spread": 360, "size": 22, "endSize": 4, "gravity": 0}
    button.setdefault("children", []).append(node("onClickEffect", rect(size=(0, 0)), [sparks]))
    comp["onClickEffect"] = ref(path + "/onClickEffect")
    pop = {"path": "", "property": "scale", "keys": [0, 1, 1, 0.12, 0.8, 0.8, 0.3, 1.2, 1.2, 0.5, 1, 1]}
    clip = {"name": UNLOCK_CLIP, "length": 0.5, "tracks": [pop]}
    anim = next((c for c in button["components"] if c["type"] == "Animation"), None)
    if anim is None:
        anim = {"type": "Animation", "playAutomatically": False, "clips": []}
        button["components"].append(anim)
    anim["clips"].append(clip)
    helper = next((c for c in button["components"] if c["type"] == "AnimationHelper"), None)
    if helper is None:
        helper = {"type": "AnimationHelper", "animation": ref(path)}
        button["components"].append(helper)
    helper["unlock"] = UNLOCK_CLIP
    comp["ah"] = ref(path)
    return button
