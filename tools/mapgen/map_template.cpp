/*
 * Turns a laid-out chapter into a JSON scene tree and hands it back without writing anything.
 * BuildTemplate makes the root node and appends its children in a fixed order, while the small
 * helpers before it build nodes, sprites, colliders and animation clips. Nodes point at one
 * another through "ref" strings made of node names, read from the root, so renaming or moving a
 * node means changing its refs too. Sprites are named by path alone, and the caller must put files
 * at those paths.
 */
#include "map_template.h"

#include <cmath>

#include "map_art.h"

namespace mapgen {
namespace {

using engine::Json;

// Rounds to three decimals, so a float such as 2.4f, which widens to 2.4000000953, goes into the
// file as 2.4.
double R(double v) { return std::round(v * 1000) / 1000; }

// Both lists start as empty arrays, so a caller may push onto them or replace them whole. The
// transform has no scale until a caller adds one.
Json Node(const std::string& name, engine::Vector2 p = {}, double z = 0) {
  Json n;
  n["name"] = name;
  n["active"] = true;
  n["transform"] = {{"type", "Transform"}, {"position", {R(p.x), R(p.y), R(z)}}};
  n["components"] = Json::array();
  n["children"] = Json::array();
  return n;
}

// Orders in this template run from -20 for the water through -15, -10 and -5 for far shore,
// islands and shore, 0 for the roads, 1 for the follower, 5 for decorations and sign, to 7 and 8
// for the reward tag. A new sprite has to fit into that sequence.
Json Sprite(const std::string& path, int order, const std::string& layer = "Default") {
  return {{"type", "SpriteRenderer"}, {"sprite", path}, {"sortingLayer", layer}, {"sortingOrder", order}};
}

Json Collider(double w, double h, double ox = 0, double oy = 0) {
  return {{"type", "BoxCollider2D"}, {"size", {R(w), R(h)}}, {"offset", {R(ox), R(oy)}}};
}

// The keys are one flat list in which each key is a time followed by the property's values: one
// for "active" or "rotation", two for "scale" or "position". {0, 1, 0.3, 0} on "active" means on
// at 0 and off at 0.3; a missing number would shift all that follow.
Json Track(const std::string& path, const std::string& property, std::vector<double> keys) {
  return {{"path", path}, {"property", property}, {"keys", keys}};
}

// Where a clip here has several keys, the last key's time equals the length, and the looping clips
// end on the values they start with, so they repeat without a jump.
Json Clip(const std::string& name, double length, bool loop, Json tracks) {
  return {{"name", name}, {"length", length}, {"loop", loop}, {"tracks", std::move(tracks)}};
}

// Both pictures of the decoration exist from the start with the same sorting order; "unlocked"
// begins inactive and the clips swap the two. The name becomes part of the ref paths, so two
// decorations of one chapter must not share it.
Json DecorationObject(const ChapterPlan::Decoration& d, engine::Vector2 at) {
  Json o = Node(d.name, at);
  const double size = kDecorationSize / 100.0;
  Json locked = Node("locked");
  locked["components"].push_back(Sprite(DecorationSprite(d.name, false), 5));
  Json unlocked = Node("unlocked");
  unlocked["active"] = false;
  unlocked["components"].push_back(Sprite(DecorationSprite(d.name, true), 5));
  Json talk = Node("talk", {0, static_cast<float>(R(size * 0.55))});
  // The reward tag over the decoration's shoulder; its icon is the reward booster's, set by the game.
  Json tag = Node("reward_tag", {static_cast<float>(R(size * 0.36)), static_cast<float>(R(size * 0.42))});
  tag["active"] = false;
  Json frame = Node("frame");
  frame["components"].push_back(Sprite("Sprites/Map/reward_tag", 7));
  Json icon = Node("icon", {0, 0.06});
  icon["transform"]["scale"] = {0.45, 0.45, 1};
  icon["components"].push_back(Sprite("Sprites/Map/mark", 8));
  tag["children"] = Json::array({frame, icon});
  // The idle clip sets whole positions, not offsets, so it repeats the tag's resting place of 0.36
  // and 0.42 of the size and rises 0.08 from there. Moving the tag means changing both places.
  tag["components"] = Json::array({
      {{"type", "Animation"},
       {"clips", Json::array({
                     Clip("reward_tag_appear", 0.4, false, Json::array({Track("", "scale", {0, 0, 0, 0.25, 1.15, 1.15, 0.4, 1, 1})})),
                     Clip("reward_tag_idle", 1.2, true,
                          Json::array({Track("", "position", {0, R(size * 0.36), R(size * 0.42), 0.6, R(size * 0.36),
                                                              R(size * 0.42 + 0.08), 1.2, R(size * 0.36), R(size * 0.42)})})),
                     Clip("reward_tag_disappear", 0.3, false, Json::array({Track("", "scale", {0, 1, 1, 0.3, 0, 0})})),
                 })},
       {"playAutomatically", false}},
      {{"type", "MapDecoRewardView"}, {"Icon", {{"ref", "ani_node/" + d.name + "/reward_tag/icon"}}}},
  });
  // The children are copied into the array here, so later changes to locked, unlocked, talk or tag
  // would not reach the object.
  o["children"] = Json::array({locked, unlocked, talk, tag});
  // Track paths are child names under this decoration. In deco_unlock the swap comes at 0.3, and
  // the scale track's first key is that same time followed by 0.3, 0.3, so the new picture appears
  // small, overshoots to 1.15 at 0.6 and settles at 1 by 0.8.
  Json clips = Json::array({
      Clip("deco_lock", 0.1, false, Json::array({Track("locked", "active", {0, 1}), Track("unlocked", "active", {0, 0})})),
      Clip("deco_unlock", 0.8, false,
           Json::array({Track("locked", "active", {0, 1, 0.3, 0}), Track("unlocked", "active", {0, 0, 0.3, 1}),
                        Track("unlocked", "scale", {0.3, 0.3, 0.3, 0.6, 1.15, 1.15, 0.8, 1, 1})})),
      Clip("deco_idle", 2, true,
           Json::array({Track("unlocked", "active", {0, 1}), Track("unlocked", "scale", {0, 1, 1, 1, 1.04, 0.97, 2, 1, 1})})),
      Clip("deco_click", 0.4, false,
           Json::array({Track("unlocked", "scale", {0, 1, 1, 0.1, 0.9, 1.1, 0.25, 1.1, 0.92, 0.4, 1, 1})})),
  });
  // The view finds its clips by name, so these strings must match the ones given to Clip above.
  // The refs start with "ani_node" because BuildTemplate hangs the decorations under that node.
  o["components"] = Json::array({
      {{"type", "Animation"}, {"clips", clips}, {"defaultClip", "deco_lock"}, {"playAutomatically", false}},
      Collider(size * 0.8, size * 0.8, 0, 0.05),
      {{"type", "MapUnlockObjectView"},
       {"UnlockAnimationName", "deco_unlock"},
       {"IdleAnimationName", "deco_idle"},
       {"LockAnimationName", "deco_lock"},
       {"ClickAnimationName", "deco_click"},
       {"unlockSoundName", "deco_unlock"},
       {"rewardObject", {{"ref", "ani_node/" + d.name + "/reward_tag"}}},
       {"talkAnchor", {{"ref", "ani_node/" + d.name + "/talk"}}}},
  });
  return o;
}

}  // namespace

// Used both for the sprite references here and for the files mapgen writes, which keeps the two in
// step. The name "tower" gives "Sprites/tower" or "Sprites/tower_locked"; the writer adds the
// extension.
std::string DecorationSprite(const std::string& name, bool unlocked) {
  return "Sprites/" + name + (unlocked ? "" : "_locked");
}

// The plan and the layout must belong together: there must be a placed decoration for each planned
// one, and each anchor's line must be a valid index into the paths, as neither is checked.
engine::Json BuildTemplate(const TemplateInput& in) {
  const ChapterLayout& l = in.layout;
  const double half = kMapHeight / 2, centre = l.width / 2;
  Json root = Node(in.name);

  // The backdrop first: its collider is the map's bounds, the first one found in the content.
  Json bg = Node("bg_group");
  // The node sits at the origin, so the offset of half the width makes the box span x from 0 to
  // the width: for a width of 48 the offset is 24.
  bg["components"].push_back(Collider(l.width, kMapHeight, centre, 0));
  const double tile = kWaterWidth / 100.0;
  // Runs past the right end so that no gap is left. With tiles 10 wide and a width of 48, i goes
  // from 0 to 5 and the six tiles cover 0 to 60.
  for (int i = 0; i * tile < l.width + tile; ++i) {
    Json w = Node("water_" + std::to_string(i), {static_cast<float>(tile / 2 + i * tile), 0});
    w["components"].push_back(Sprite("Sprites/water", -20));
    bg["children"].push_back(w);
  }
  root["children"].push_back(bg);

  // The far shore moves slower than the map (a depth factor below 1); it spans past both ends so it
  // covers the view at either end of the scroll.
  Json far = Node("far_layer");
  const double farTile = kFarWidth / 100.0, farY = half - kFarHeight / 200.0 + 0.2;
  // Tiles are centred on multiples of their width, starting one to the left of the map. With tiles
  // 20 wide and a width of 48, i runs from -1 to 3, centres from -20 to 60, and the names from
  // far_0 to far_4.
  for (int i = -1; (i - 1) * farTile < l.width; ++i) {
    Json f = Node("far_" + std::to_string(i + 1), {static_cast<float>(i * farTile), static_cast<float>(farY)}, -6.6);
    f["components"].push_back(Sprite("Sprites/far_shore", -15));
    f["components"].push_back({{"type", "AutoAlign"}});
    far["children"].push_back(f);
  }
  root["children"].push_back(far);

  Json islands = Node("islands");
  for (size_t i = 0; i < l.islands.size(); ++i) {
    Json o = Node("island_" + std::to_string(i), l.islands[i].position);
    // The variant picks the sprite file, and mapgen writes only variants 0 to 2.
    o["components"].push_back(Sprite("Sprites/island_" + std::to_string(l.islands[i].variant), -10));
    islands["children"].push_back(o);
  }
  root["children"].push_back(islands);

  Json shore = Node("shore");
  // Sets the strip's bottom edge 0.6 below the map's: a strip 4 units high is centred at -9.6 + 2
  // - 0.6 = -8.2.
  const double shoreTile = kShoreWidth / 100.0, shoreY = -half + kShoreHeight / 200.0 - 0.6;
  for (int i = 0; i * shoreTile < l.width + shoreTile; ++i) {
    Json s = Node("shore_" + std::to_string(i), {static_cast<float>(shoreTile / 2 + i * shoreTile), static_cast<float>(shoreY)});
    s["components"].push_back(Sprite("Sprites/shore", -5));
    shore["children"].push_back(s);
  }
  root["children"].push_back(shore);

  Json lines = Node("lines");
  Json lineRefs = Json::array();
  for (const Path& p : l.paths) {
    Json o = Node(p.name);
    std::vector<double> flat;
    for (engine::Vector2 v : p.points) flat.push_back(R(v.x)), flat.push_back(R(v.y));
    o["components"] = Json::array({{{"type", "Spline"}, {"points", flat}},
                                   {{"type", "SplineRenderer"},
                                    {"sprite", "Sprites/road"},
                                    {"width", 0.42},
                                    {"tileLength", 0.6},
                                    {"clipStart", 0},
                                    {"clipEnd", 0},
                                    {"sortingOrder", 0}},
                                   {{"type", "MapEditTool"}}});
    lines["children"].push_back(o);
    // Anchors name their path as well, so path names must be unique within the chapter.
    lineRefs.push_back({{"ref", "lines/" + p.name}});
  }
  Json follower = Node("follower");
  follower["active"] = false;
  follower["components"] = Json::array({Sprite("Sprites/follower", 1), {{"type", "SplineFollower"}}});
  lines["children"].push_back(follower);
  root["children"].push_back(lines);
  root["components"].push_back({{"type", "MapLines"}, {"lines", lineRefs}, {"follower", {{"ref", "lines/follower"}}}});

  Json anchors = Node("anchor_group_" + std::to_string(in.plan.id));
  for (size_t i = 0; i < l.anchors.size(); ++i) {
    const Anchor& a = l.anchors[i];
    // Names count from 1, so the anchor at index 0 is anchor_1. The percents are written
    // unrounded, unlike the positions.
    Json o = Node("anchor_" + std::to_string(i + 1), a.position);
    o["components"].push_back({{"type", "MapLineRes"},
                               {"lineName", l.paths[a.line].name},
                               {"percent", a.percent},
                               {"lastPercent", a.lastPercent}});
    anchors["children"].push_back(o);
  }
  root["children"].push_back(anchors);

  Json decorations = Node("ani_node");
  for (size_t i = 0; i < in.plan.decorations.size(); ++i)
    decorations["children"].push_back(DecorationObject(in.plan.decorations[i], l.decorations[i].position));
  root["children"].push_back(decorations);

  root["children"].push_back(Node("start_pos", l.startPos));
  root["children"].push_back(Node("end_pos", l.endPos));
  // The same flag makes mapgen write coming_soon.svg, so the sign and its sprite come together.
  if (in.plan.master) {
    Json sign = Node("comming_soon", l.comingSoon);
    sign["components"] = Json::array(
        {Sprite("Sprites/coming_soon", 5), Collider(2, 2.4),
         {{"type", "Animation"},
          {"clips", Json::array({Clip("sign_wave", 0.6, false,
                                      Json::array({Track("", "rotation", {0, 0, 0.15, 8, 0.3, -8, 0.45, 4, 0.6, 0})}))})},
          {"defaultClip", "sign_wave"},
          {"playAutomatically", false}},
         {{"type", "CommingSoonView"}}});
    root["children"].push_back(sign);
  }
  return root;
}

}  // namespace mapgen
