"""The map-change flourish ("Main_Unlock_Animation", clip "Main_Change_map": clouds close in over the map,
a ring of light bursts and the clouds part again) and the master-level unlock effect
("Templates/master_level_unlock": a crown rises in its turning rays, shows, and moves up out of sight; its
ShowMoveShowObject names the clip player in "anime"). Both are drawn here as SVG in the project palette. Used by
make_dialog_resources.py."""
import json
import math
from pathlib import Path

from common_screens import dialog_root, node, rect, ref

P = json.loads(Path("resources/UI/palette.json").read_text())
ART = Path("resources/Sprites/Unlock")
SPRITES = "Sprites/Unlock/"
CHANGE_LENGTH = 1.5
MASTER_LENGTH = 2.0


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{d}\n{body}\n</svg>\n'


def cloud():
    puffs = [(150, 230, 120), (290, 170, 140), (450, 200, 130), (580, 250, 110), (360, 280, 150)]
    body = "".join(f'<circle cx="{x}" cy="{y + 12}" r="{r}" fill="{P["cream_edge"]}"/>' for x, y, r in puffs)
    body += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{P["cream"]}"/>' for x, y, r in puffs)
    body += f'<ellipse cx="360" cy="150" rx="170" ry="40" fill="{P["white"]}" fill-opacity="0.6"/>'
    return svg(720, 420, body)


def ring():
    defs = (f'<radialGradient id="g"><stop offset="0.55" stop-color="{P["gold_light"]}" stop-opacity="0"/>'
            f'<stop offset="0.8" stop-color="{P["gold_light"]}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{P["gold"]}" stop-opacity="0"/></radialGradient>')
    return svg(600, 600, '<circle cx="300" cy="300" r="300" fill="url(#g)"/>', defs)


def rays():
    defs = (f'<radialGradient id="r"><stop offset="0" stop-color="{P["gold_light"]}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{P["gold_light"]}" stop-opacity="0"/></radialGradient>')
    body = []
    for i in range(12):
        a = i * math.pi / 6
        x1, y1 = 300 + 300 * math.cos(a - 0.12), 300 + 300 * math.sin(a - 0.12)
        x2, y2 = 300 + 300 * math.cos(a + 0.12), 300 + 300 * math.sin(a + 0.12)
        body.append(f'<polygon points="300,300 {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}" fill="url(#r)"/>')
    return svg(600, 600, "".join(body), defs)


def crown():
    defs = (f'<linearGradient id="c" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{P["gold_light"]}"/>'
            f'<stop offset="1" stop-color="{P["gold"]}"/></linearGradient>')
    body = (f'<path d="M40 250 L20 90 L110 160 L180 40 L250 160 L340 90 L320 250 Z" fill="url(#c)" '
            f'stroke="{P["gold_shade"]}" stroke-width="12" stroke-linejoin="round"/>'
            f'<rect x="40" y="240" width="280" height="50" rx="16" fill="{P["gold"]}" stroke="{P["gold_shade"]}" stroke-width="12"/>'
            f'<circle cx="180" cy="200" r="26" fill="{P["red_bottom"]}" stroke="{P["red_shade"]}" stroke-width="8"/>'
            f'<circle cx="95" cy="215" r="16" fill="{P["blue_bottom"]}"/><circle cx="265" cy="215" r="16" fill="{P["green_bottom"]}"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{P["cream"]}"/>' for x, y in ((20, 90), (180, 40), (340, 90))))
    return svg(360, 320, body, defs)


def sprites():
    return {"cloud": cloud(), "ring": ring(), "rays": rays(), "crown": crown()}


def image(name, **extra):
    c = {"type": "Image", "sprite": SPRITES + name, "raycastTarget": False, "preserveAspect": True}
    c.update(extra)
    return c


def track(prop):
    return lambda path, *keys: {"path": path, "property": prop, "keys": list(keys)}


pos, alpha, scale, rot = track("position"), track("alpha"), track("scale"), track("rotation")


def change_clip():
    n = CHANGE_LENGTH
    return {"name": "Main_Change_map", "length": n, "tracks": [
        pos("CloudLeft", 0, -900, 200, 0.5, -180, 200, 1.0, -180, 200, n, -1000, 200),
        pos("CloudRight", 0, 900, -200, 0.5, 180, -200, 1.0, 180, -200, n, 1000, -200),
        alpha("CloudLeft", 0, 0, 0.3, 1, 1.1, 1, n, 0),
        alpha("CloudRight", 0, 0, 0.3, 1, 1.1, 1, n, 0),
        scale("Ring", 0, 0.2, 0.2, 0.5, 0.2, 0.2, 1.0, 1.6, 1.6, n, 2.2, 2.2),
        alpha("Ring", 0, 0, 0.5, 0, 0.7, 1, n, 0),
    ]}


def unlock_animation():
    cloud_size = (900, 525)
    clouds = [node("CloudLeft", rect(size=cloud_size, pos=(-900, 200)), [image("cloud"), {"type": "CanvasGroup"}]),
              node("CloudRight", rect(size=cloud_size, pos=(900, -200)), [image("cloud"), {"type": "CanvasGroup"}])]
    ring_node = node("Ring", rect(size=(600, 600)), [image("ring"), {"type": "CanvasGroup"}])
    clip = {"type": "Animation", "playAutomatically": False, "clips": [change_clip()]}
    root = dialog_root("Main_Unlock_Animation", [{"type": "MainUnlockAnimationView"}, clip], [ring_node] + clouds)
    return root


def master_clip():
    n = MASTER_LENGTH
    return {"name": "master_level_unlock", "length": n, "tracks": [
        scale("Crown", 0, 0.2, 0.2, 0.4, 1.15, 1.15, 0.55, 1, 1, n, 1, 1),
        pos("Crown", 0, 0, -80, 0.4, 0, 60, 1.4, 0, 60, n, 0, 700),
        alpha("Crown", 0, 0, 0.3, 1, 1.6, 1, n, 0),
        rot("Rays", 0, 0, n, 90),
        scale("Rays", 0, 0.3, 0.3, 0.5, 1, 1, n, 1.2, 1.2),
        alpha("Rays", 0, 0, 0.4, 1, 1.4, 1, n, 0),
    ]}


def master_level_unlock():
    rays_node = node("Rays", rect(size=(900, 900), pos=(0, 60)), [image("rays"), {"type": "CanvasGroup"}])
    crown_node = node("Crown", rect(size=(420, 373), pos=(0, 60)), [image("crown"), {"type": "CanvasGroup"}])
    clip = {"type": "Animation", "playAutomatically": True, "defaultClip": "master_level_unlock",
            "clips": [master_clip()]}
    effect = node("master_level_unlock", rect(size=(1080, 1200)),
                  [clip, {"type": "ShowMoveShowObject", "anime": ref("#")}], [rays_node, crown_node])
    return effect


def write_art():
    ART.mkdir(parents=True, exist_ok=True)
    for name, body in sprites().items():
        (ART / f"{name}.svg").write_text(body)


def screens():
    """Resource path -> scene tree."""
    return {"Dialogs/Main_Unlock_Animation": unlock_animation(), "Templates/master_level_unlock": master_level_unlock()}
