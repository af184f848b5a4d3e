#!/usr/bin/env python3
"""Writes resources/Scenes/LevelMap.prefab: the map scene (manager, camera, scroll view, chapter map
with its cursor and point templates, ripple). Run from the repository root; the output is committed."""
import json

def node(name, comps=(), children=(), pos=(0, 0, 0), active=True, scale=None):
    t = {"type": "Transform", "position": list(pos)}
    if scale is not None:
        t["scale"] = [scale, scale, 1]
    return {"name": name, "active": active, "transform": t, "components": list(comps), "children": list(children)}

def sprite(path, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = color
    return c

def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}

def clip(name, length, tracks=(), loop=False):
    return {"name": name, "length": length, "loop": loop, "tracks": list(tracks)}

def anim(clips, default=""):
    return {"type": "Animation", "clips": clips, "defaultClip": default, "playAutomatically": False}

def pop(path, length, peak=1.25):
    return [track(path, "scale", [0, 0.6, 0.6, length * 0.6, peak, peak, length, 1, 1])]

ROOT = "LevelMap"

def number_tag():
    # The group's number on a tag below the level marks, drawn in world space so it scrolls with the map.
    label = {"type": "MapNumberLabel", "font": "Fonts/Comfortaa-Bold", "fontSize": 32, "pixelsPerUnit": 100,
             "color": "#22315AFF", "sortingOrder": 14}
    return node("tag", [sprite("Sprites/Map/number_tag", 13)], [node("number", [label], pos=(0, 0.02, 0))],
                pos=(0, -1.04, 0))

def point_template(name, kind):
    # kind: "level", "chest", "pro"; references are paths from the scene file's root
    at = "MapRoot/Templates/" + name + "/"
    if kind == "level":
        looks = [node("completed", [sprite("Sprites/Map/point_done", 10)], [number_tag()]),
                 node("current", [sprite("Sprites/Map/point_current", 10)], [number_tag()]),
                 node("locked", [sprite("Sprites/Map/point_locked", 10)], [number_tag()]),
                 node("master", [sprite("Sprites/Map/point_master", 10)], active=False)]
        marks = node("marks", [], [node("slot_%d" % i, [sprite("Sprites/Map/mark_slot", 11)],
                                        [node("mark", [sprite("Sprites/Map/mark", 12)])],
                                        pos=(-0.38 + 0.38 * i, -0.62 - (0.08 if i == 1 else 0), 0))
                                   for i in range(3)])
        extras = [node("fish", [sprite("Sprites/Map/fish_icon", 12)], pos=(0.55, 0.45, 0)),
                  node("plant", [sprite("Sprites/Map/plant_icon", 9)], pos=(-0.6, 0.3, 0))]
        children = looks + [marks] + extras
        view = {"type": "LevelGroupItemView", "completedGo": {"ref": at + "completed"},
                "currentGo": {"ref": at + "current"}, "lockedGo": {"ref": at + "locked"},
                "masterGo": {"ref": at + "master"},
                "completedText": {"ref": at + "completed/tag/number"}, "currentText": {"ref": at + "current/tag/number"},
                "lockedText": {"ref": at + "locked/tag/number"},
                "levelPoints": [{"ref": at + "marks/slot_%d/mark" % i} for i in range(3)],
                "FishRoot": {"ref": at + "fish"}, "AquaticPlantRoot": {"ref": at + "plant"}}
        clips = [clip("level_unlock", 0.6, pop("current", 0.6)),
                 clip("level_completed", 0.5, pop("completed", 0.5, 1.2)),
                 clip("level_completed02", 0.7, pop("completed", 0.7, 1.35)),
                 clip("level_current", 1.2, [track("current", "scale", [0, 1, 1, 0.6, 1.08, 1.08, 1.2, 1, 1])], True),
                 clip("level_current_click", 0.3, [track("", "scale", [0, 1, 1, 0.1, 0.9, 0.9, 0.3, 1, 1])]),
                 clip("level_current_gouzhua", 0.4, [track("", "scale", [0, 1, 1, 0.2, 1.15, 1.15, 0.4, 1, 1])])]
        size = [1.1, 1.1]
    else:
        art = "Sprites/Map/chest_pro" if kind == "pro" else "Sprites/Map/chest_closed"
        children = [node("completed", [sprite("Sprites/Map/chest_open", 10)]),
                    node("current", [sprite(art, 10)]),
                    node("locked", [sprite(art, 10, "#A3AAB6FF")]),
                    node("bubble", [sprite("Sprites/Map/bubble", 13),
                                    anim([clip("level_qipao_close", 0.5,
                                               [track("", "scale", [0, 1, 1, 0.2, 1.2, 1.2, 0.5, 0, 0])])])],
                         pos=(0.45, 0.85, 0))]
        view = {"type": "LevelGroupItemView", "completedGo": {"ref": at + "completed"},
                "currentGo": {"ref": at + "current"}, "lockedGo": {"ref": at + "locked"},
                "bubbleGo": {"ref": at + "bubble"}}
        clips = [clip("level_unlock_section", 0.6, pop("current", 0.6)),
                 clip("level_unlock_section_pro", 0.7, pop("current", 0.7, 1.3)),
                 clip("level_completed", 0.5, pop("completed", 0.5, 1.2)),
                 clip("level_completed02", 0.7, pop("completed", 0.7, 1.3)),
                 clip("level_current_click", 0.3, [track("", "scale", [0, 1, 1, 0.1, 0.9, 0.9, 0.3, 1, 1])])]
        size = [1.4, 1.2]
    return node(name, [view, anim(clips), {"type": "BoxCollider2D", "size": size}], children)

cursor = node("Cursor", [
    {"type": "CurrentLevelCursorView", "Photo": {"ref": "MapRoot/Cursor/pin/photo"},
     "UnlockEffect": {"ref": "MapRoot/Cursor/effect"}},
    anim([clip("Main_Map_Stage_Ani", 0.7, [track("pin", "position", [0, 0, 1.6, 0.35, 0, 2.4, 0.7, 0, 0.95])]),
          clip("Main_Map_Stage_Ani_stand", 1.6, [track("pin", "position", [0, 0, 0.95, 0.8, 0, 1.1, 1.6, 0, 0.95])], True),
          clip("Main_Map_Stage_Ani_close", 0.5, [track("pin", "scale", [0, 1, 1, 0.5, 0, 0])])]),
], [node("pin", [], [node("frame", [sprite("Sprites/Map/cursor_frame", 20)], pos=(0, 0.18, 0)),
                     node("photo", [sprite("portraits/portrait_default", 21)], pos=(0, 0.26, 0))],
         pos=(0, 0.95, 0)),
    node("effect", [sprite("Sprites/Map/mark", 22)], active=False)], active=False, scale=0.62)

map_root = node("MapRoot", [
    {"type": "LevelMap", "CursorGo": {"ref": "MapRoot/Cursor"}, "LevelPointFinishAniGo": {"ref": "MapRoot/ClawAni"},
     "LevelPointTemplate": {"ref": "MapRoot/Templates/LevelPoint"},
     "SectionPointTemplate": {"ref": "MapRoot/Templates/SectionPoint"},
     "SectionPointProTemplate": {"ref": "MapRoot/Templates/SectionPointPro"}},
], [cursor,
    node("ClawAni", [sprite("Sprites/Map/claw", 23),
                     anim([clip("level_gouzhua0%d" % n, 1.0 + 0.2 * n,
                                [track("", "scale", [0, 0.5, 0.5, 0.5, 1.2, 1.2, 1.0 + 0.2 * n, 1, 1])])
                           for n in range(1, 6)])], active=False),
    node("Templates", [], [point_template("LevelPoint", "level"), point_template("SectionPoint", "chest"),
                           point_template("SectionPointPro", "pro")], active=False)])

ripple = node("Ripple", [{"type": "NormalMapRenderer", "RippleCamera": {"ref": "Ripple/RippleCamera"},
                          "RippleRing": {"ref": "Ripple/RingTemplate"}, "PreloadRippleCount": 20}],
              [node("RippleCamera", [{"type": "Camera", "orthographicSize": 9.6, "main": False}]),
               node("RingTemplate", [{"type": "RippleObject", "Duration": 5}], active=False)])

# A decoration's reward: the booster's icon with its count beside it; it flies to a group point or
# bursts where it stands ("deco_reward_burst"). The effect marks where a flown reward lands.
deco_reward = node("decoReward", [
    {"type": "DecoRewardDrop", "icon": {"ref": "Resources/decoReward/icon"},
     "countLabel": {"ref": "Resources/decoReward/count"}, "burstClip": "deco_reward_burst"},
    anim([clip("deco_reward_burst", 0.6,
               [track("icon", "scale", [0, 1, 1, 0.25, 1.35, 1.35, 0.6, 0, 0]),
                track("count", "scale", [0, 1, 1, 0.2, 1.2, 1.2, 0.45, 0, 0]),
                track("burst", "active", [0, 1]),
                track("burst", "scale", [0, 0.3, 0.3, 0.6, 1.6, 1.6])])]),
], [node("icon", [sprite("Sprites/Map/mark", 30)], scale=0.8),
    node("count", [sprite("", 31, "#FFF6E4FF")], pos=(0.55, -0.3, 0)),
    node("burst", [sprite("Sprites/Map/deco_burst", 29)], active=False)])
deco_effect = node("decoEffect", [sprite("Sprites/Map/deco_burst", 30),
                                  {"type": "Animation", "clips": [clip("deco_effect", 1.0,
                                      [track("", "scale", [0, 0.4, 0.4, 0.5, 1.4, 1.4, 1.0, 0.2, 0.2])])],
                                   "defaultClip": "deco_effect", "playAutomatically": True}])

scene = node(ROOT, [
    {"type": "LevelMapManager", "BgCamera": {"ref": "BgCamera"}, "ScrollView": {"ref": "ScrollView"},
     "RippleEffect": {"ref": "BgCamera"}, "ResouceFinder": {"ref": "#"}},
    {"type": "MapResources", "decoReward": {"ref": "Resources/decoReward"}, "decoEffect": {"ref": "Resources/decoEffect"}},
], [node("BgCamera", [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#2F8BE0FF", "main": True},
                      {"type": "RippleWaterNormal", "NormalMapRenderer": {"ref": "Ripple"}}]),
    node("ScrollView", [{"type": "BoxCollider2D", "size": [10.8, 19.2]},
                        {"type": "ScrollRect2D", "EventCamera": {"ref": "BgCamera"}, "Horizontal": True,
                         "Vertical": False, "Inertia": True, "MovementType": 1, "ElasticOffset": 1.2}]),
    map_root, ripple,
    node("Resources", [], [deco_reward, deco_effect], active=False)])

with open("resources/Scenes/LevelMap.prefab", "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
