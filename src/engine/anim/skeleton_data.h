// Skeleton data: the bones, parts and named animations (with their durations) of a 2D skeleton, read
// from a resource ("Spine/mascot" finds Spine/mascot.json):
// {"image": "Spine/mascot_idle", "bones": [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}],
//  "parts": [{"name", "bone", "sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"}],
//  "animations": [{"name", "duration", "bones": [{"bone", "ease", "rotate": [t, deg, ..],
//                  "translate": [t, x, y, ..], "scale": [t, x, y, ..]}]}]}.
// Parts are sprites fixed to bones and drawn in list order (later ones on top); a skeleton without
// parts draws its one image. Keys are offsets from the bone's rest pose: degrees added, units added,
// factors multiplied. An animation lasts its "duration", whatever its keys say.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Fields;

struct SkeletonBoneData {
  std::string name;
  std::string parent;  // empty for the root bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  void VisitFields(Fields& fields);
};

// A sprite drawn on a bone, placed in the bone's space; width and height 0 take the sprite's size.
struct SkeletonPartData {
  std::string name;
  std::string bone;
  std::string sprite;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  void VisitFields(Fields& fields);
};

// The keys of one bone in one animation. Keys are flat: a time, then the value's components; between
// two keys the value follows the ease (by name: "linear", "inOutSine", "outBack", ...).
struct SkeletonBoneTimeline {
  std::string bone;
  std::string ease = "linear";
  std::vector<float> rotate;     // t, degrees
  std::vector<float> translate;  // t, x, y
  std::vector<float> scale;      // t, x, y
  void VisitFields(Fields& fields);

  // Values at `time`, clamped before the first key and after the last; false without keys.
  bool Rotation(float time, float& degrees) const;
  bool Translation(float time, Vector2& offset) const;
  bool Scale(float time, Vector2& factor) const;
  // Empty when the keys are usable, else what is wrong with them.
  std::string Problem() const;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonBoneTimeline> bones;
  void VisitFields(Fields& fields);
};

struct SkeletonData {
  std::string name;
  std::string image;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonPartData> parts;
  std::vector<SkeletonAnimationData> animations;
  void VisitFields(Fields& fields);

  int FindBoneIndex(std::string_view name) const;

  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  // Cached per path; null with an error log when missing or malformed. Parts on unknown bones and
  // timelines with unusable keys are dropped, each with an error log.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
};

}  // namespace engine
