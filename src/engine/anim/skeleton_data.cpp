#include "engine/anim/skeleton_data.h"

#include <map>

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct SkeletonCache final : EngineService {
  explicit SkeletonCache(Engine&) {}
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> byPath;
};

}  // namespace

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
}

void SkeletonData::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("image", image);
  fields.Value("bones", bones);
  fields.Value("animations", animations);
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view n) const {
  for (const auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
  Engine& engine = Engine::Current();
  auto& cache = engine.GetService<SkeletonCache>().byPath;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  Json j = engine.GetResources().LoadJson(path).value_or(Json());
  std::shared_ptr<SkeletonData> data;
  if (j.is_object()) {
    data = std::make_shared<SkeletonData>();
    SceneFile::ReadRecord(j, path, [&data](Fields& f) { data->VisitFields(f); });
    if (data->name.empty()) data->name = std::string(path);
  } else {
    Log::Error("[Skeleton] data not found or malformed: " + std::string(path));
  }
  cache.emplace(std::string(path), data);
  return data;
}

}  // namespace engine
