// Skeleton data: the bones and named animations (with their durations) of a 2D skeleton, read from a
// resource ("Spine/mascot" finds Spine/mascot.json):
// {"image": "Spine/mascot_idle", "bones": [{"name", "parent", "x", "y", "rotation"}],
//  "animations": [{"name", "duration"}]}. The image is what the player draws (one static sprite).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Fields;

struct SkeletonBoneData {
  std::string name;
  std::string parent;  // empty for the root bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  void VisitFields(Fields& fields);
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  void VisitFields(Fields& fields);
};

struct SkeletonData {
  std::string name;
  std::string image;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonAnimationData> animations;
  void VisitFields(Fields& fields);

  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  // Cached per path; null with an error log when missing or malformed.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
};

}  // namespace engine
