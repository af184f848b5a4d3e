/*
 * Loads skeleton descriptions from JSON, removes entries that could not be played, and samples
 * keyframes for the animation player. Load fills the structs through their VisitFields methods,
 * then runs DropUnusable before it shares the result as const. The sampler depends on that pass:
 * it assumes whole key groups in time order and does not check them again. Results are cached per
 * path, so skeletons with the same path share one object.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

struct SkeletonCache final : EngineService {
  explicit SkeletonCache(Engine&) {}
  // The transparent comparator allows lookup by string_view without building a string.
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> byPath;
};

Ease EaseByName(std::string_view name) {
  static const std::array<std::pair<std::string_view, Ease>, 13> kEases{{
      {"linear", Ease::Linear},       {"inSine", Ease::InSine},       {"outSine", Ease::OutSine},
      {"inOutSine", Ease::InOutSine}, {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},
      {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic},     {"outCubic", Ease::OutCubic},
      {"inOutCubic", Ease::InOutCubic}, {"inBack", Ease::InBack},     {"outBack", Ease::OutBack},
      {"outBounce", Ease::OutBounce},
  }};
  for (const auto& [n, e] : kEases)
    if (n == name) return e;
  return Ease::Linear;
}

// EaseByName answers Linear for unknown names too, so "linear" itself has to be recognised first.
bool KnownEase(std::string_view name) { return name == "linear" || EaseByName(name) != Ease::Linear; }

// Flat keys of `n` components: the value at `time` into `out`, eased between neighbours.
bool Sample(const std::vector<float>& keys, int n, std::string_view ease, float time, float* out) {
  const size_t stride = static_cast<size_t>(n) + 1;
  // Without a single whole key there is no value, and the caller leaves that channel of the bone
  // alone.
  if (keys.size() < stride) return false;
  size_t count = keys.size() / stride;
  size_t next = 0;
  while (next < count && keys[next * stride] <= time) ++next;
  // Here next is the first key later than the time. None before it, or none after it, means the
  // time lies outside the keys, and the nearest key's value holds.
  if (next == 0 || next == count) {
    size_t k = next == 0 ? 0 : count - 1;
    for (int c = 0; c < n; ++c) out[c] = keys[k * stride + 1 + c];
    return true;
  }
  size_t a = (next - 1) * stride, b = next * stride;
  float span = keys[b] - keys[a];
  // For rotate keys {0, 0, 2, 90} at time 0.5 the linear fraction is 0.25, which gives 22.5
  // degrees.
  float t = span > 0 ? Evaluate(EaseByName(ease), (time - keys[a]) / span) : 1.f;
  for (int c = 0; c < n; ++c) out[c] = math::Lerp(keys[a + 1 + c], keys[b + 1 + c], t);
  return true;
}

std::string KeysProblem(const std::vector<float>& keys, int n, std::string_view what) {
  const size_t stride = static_cast<size_t>(n) + 1;
  if (keys.size() % stride != 0) return std::string(what) + " keys are not groups of " + std::to_string(stride);
  // Equal times pass and make a jump: at that exact time the search in Sample steps over both
  // keys, so the later one's value applies.
  for (size_t k = stride; k < keys.size(); k += stride)
    if (keys[k] < keys[k - stride]) return std::string(what) + " key times go backwards";
  return {};
}

}  // namespace

void SkeletonPartData::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("bone", bone);
  fields.Value("sprite", sprite);
  fields.Value("x", x);
  fields.Value("y", y);
  fields.Value("rotation", rotation);
  fields.Value("scaleX", scaleX);
  fields.Value("scaleY", scaleY);
  fields.Value("width", width);
  fields.Value("height", height);
}

void SkeletonBoneTimeline::VisitFields(Fields& fields) {
  fields.Value("bone", bone);
  fields.Value("ease", ease);
  fields.Value("rotate", rotate);
  fields.Value("translate", translate);
  fields.Value("scale", scale);
}

bool SkeletonBoneTimeline::Rotation(float time, float& degrees) const {
  return Sample(rotate, 1, ease, time, &degrees);
}

bool SkeletonBoneTimeline::Translation(float time, Vector2& offset) const {
  float v[2];
  if (!Sample(translate, 2, ease, time, v)) return false;
  offset = {v[0], v[1]};
  return true;
}

bool SkeletonBoneTimeline::Scale(float time, Vector2& factor) const {
  float v[2];
  if (!Sample(scale, 2, ease, time, v)) return false;
  factor = {v[0], v[1]};
  return true;
}

std::string SkeletonBoneTimeline::Problem() const {
  // The ease is checked first, then the channels in turn; only the first problem found is
  // reported.
  if (!KnownEase(ease)) return "unknown ease " + ease;
  for (std::string p : {KeysProblem(rotate, 1, "rotate"), KeysProblem(translate, 2, "translate"),
                        KeysProblem(scale, 2, "scale")})
    if (!p.empty()) return p;
  return {};
}

void SkeletonBoneData::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("parent", parent);
  fields.Value("x", x);
  fields.Value("y", y);
  fields.Value("rotation", rotation);
  fields.Value("scaleX", scaleX);
  fields.Value("scaleY", scaleY);
}

void SkeletonAnimationData::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("duration", duration);
  fields.Value("bones", bones);
}

void SkeletonData::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("image", image);
  fields.Value("bones", bones);
  fields.Value("parts", parts);
  fields.Value("animations", animations);
}

int SkeletonData::FindBoneIndex(std::string_view n) const {
  // With duplicate names the first bone wins. The player builds its bones in this same order, so
  // the index serves for both lists.
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

namespace {

// Drops what the player could not use, saying what and where.
void DropUnusable(SkeletonData& data) {
  // A part is useless without its bone, so it goes, while the rest of the skeleton still loads.
  std::erase_if(data.parts, [&data](const SkeletonPartData& p) {
    if (data.FindBoneIndex(p.bone) >= 0) return false;
    Log::Error("[Skeleton] " + data.name + ": part " + p.name + " on unknown bone " + p.bone);
    return true;
  });
  for (SkeletonAnimationData& a : data.animations) {
    if (a.duration < 0) {
      Log::Error("[Skeleton] " + data.name + ": animation " + a.name + " has a negative duration");
      // The animation is kept with duration 0, so looking it up by name still works and it
      // completes as soon as it starts.
      a.duration = 0;
    }
    std::erase_if(a.bones, [&](const SkeletonBoneTimeline& t) {
      // The bone name is tested first, so a timeline on an unknown bone is reported for that even
      // when its keys are faulty too.
      std::string problem = data.FindBoneIndex(t.bone) < 0 ? "unknown bone" : t.Problem();
      if (problem.empty()) return false;
      Log::Error("[Skeleton] " + data.name + ": animation " + a.name + ", bone " + t.bone + ": " + problem);
      return true;
    });
  }
}

}  // namespace

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view n) const {
  for (const auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
  Engine& engine = Engine::Current();
  auto& cache = engine.GetService<SkeletonCache>().byPath;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // A missing resource becomes a null Json, which is not an object, so it takes the same error
  // path as a file of the wrong shape.
  Json j = engine.GetResources().LoadJson(path).value_or(Json());
  std::shared_ptr<SkeletonData> data;
  if (j.is_object()) {
    data = std::make_shared<SkeletonData>();
    SceneFile::ReadRecord(j, path, [&data](Fields& f) { data->VisitFields(f); });
    // The path stands in for a missing name before DropUnusable runs, because its messages
    // identify the skeleton by name.
    if (data->name.empty()) data->name = std::string(path);
    DropUnusable(*data);
  } else {
    Log::Error("[Skeleton] data not found or malformed: " + std::string(path));
  }
  // A failure is stored as null as well, so later calls for that path return null without reading
  // the resource or logging again.
  cache.emplace(std::string(path), data);
  return data;
}

}  // namespace engine
