// Every clip the game asks a player for exists: skeleton animations in the skeleton files under
// resources/Spine, clip animations inside the scene files, animator states in the controllers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "content/resource_scan.h"

namespace {

using content::Use;

std::set<std::string> NamesOf(const engine::Json& list) {
  std::set<std::string> names;
  if (!list.is_array()) return names;
  for (const engine::Json& item : list)
    if (item.is_object() && item.contains("name") && item["name"].is_string())
      names.insert(item["name"].get<std::string>());
  return names;
}

// The animations of "Spine/name", or nothing when the file is missing or unreadable.
std::optional<std::set<std::string>> SkeletonAnimations(const std::string& path) {
  const std::filesystem::path file = content::ResourceRoot() / (path + ".json");
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  const engine::Json data = content::ReadJson(file);
  if (!data.is_object() || !data.contains("animations")) return std::nullopt;
  return NamesOf(data["animations"]);
}

std::set<std::string> SceneClips(const content::SceneFile& scene) {
  std::set<std::string> clips;
  content::ForEachComponent(scene, [&clips](const content::SceneFile&, const engine::Json& component,
                                            const std::string& type) {
    if (type == "Animation" && component.contains("clips")) clips.merge(NamesOf(component["clips"]));
  });
  return clips;
}

// Every clip, animation and state name anything ships, for names in code whose player is found at run time.
std::set<std::string> AllShippedClips() {
  std::set<std::string> all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content::ResourceRoot())) {
    if (entry.path().extension() != ".json") continue;
    const engine::Json data = content::ReadJson(entry.path());
    if (!data.is_object()) continue;
    if (data.contains("animations")) all.merge(NamesOf(data["animations"]));  // a skeleton
    if (data.contains("states")) all.merge(NamesOf(data["states"]));          // an animator controller
    if (data.contains("tracks") && data.contains("name") && data["name"].is_string())
      all.insert(data["name"].get<std::string>());  // a clip file
  }
  for (const content::SceneFile& scene : content::Scenes()) all.merge(SceneClips(scene));
  return all;
}

TEST(ClipNames, SceneFilesNameClipsTheirPlayersHold) {
  std::vector<Use> uses;
  std::map<std::string, std::set<std::string>> clipsOfScene;
  content::ForEachComponent([&](const content::SceneFile& scene, const engine::Json& component,
                                const std::string& type) {
    auto text = [&component](const char* key) {
      auto it = component.find(key);
      return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (type == "SkeletonAnimation") {
      const std::string data = text("skeletonData"), start = text("startingAnimation");
      const std::optional<std::set<std::string>> animations = SkeletonAnimations(data);
      if (!animations)
        uses.push_back({"skeleton " + data, scene.path});
      else if (!start.empty() && !animations->contains(start))
        uses.push_back({data + " animation " + start, scene.path});
      return;
    }
    if (!clipsOfScene.contains(scene.path)) clipsOfScene[scene.path] = SceneClips(scene);
    const std::set<std::string>& clips = clipsOfScene[scene.path];
    // Clip names that play on an Animation of the same scene file.
    for (const char* key : {"defaultClip", "appear", "disappear", "disappearAnimationClipName", "burstClip"})
      if (const std::string clip = text(key); !clip.empty() && !clips.contains(clip))
        uses.push_back({type + "." + key + " " + clip, scene.path});
  });
  EXPECT_EQ(content::Missing(uses, [](const std::string&) { return false; }), "");
}

TEST(ClipNames, EveryClipNamedInCodeIsShipped) {
  std::vector<Use> named;
  for (const std::regex& pattern :
       {std::regex(R"re((?:->|\.)Play\(\s*"(\w+)"\s*[,)])re"), std::regex(R"re(\bPlayAnimation\(\s*"(\w+)"\s*[,)])re"),
        std::regex(R"re(\b(?:Set|Add)Animation\(\s*\w+\s*,\s*"(\w+)"\s*[,)])re")})
    for (Use use : content::FindInSources(pattern)) named.push_back(use);
  ASSERT_GT(named.size(), 10u) << "the scan of src/ found almost no clips: its patterns are out of date";
  const std::vector<Use> skeletons =
      content::FindInSources(std::regex(R"re(SetSkeletonDataPath\(\s*"([^"]+)"\s*\))re"));
  EXPECT_EQ(content::Missing(skeletons, [](const std::string& path) { return SkeletonAnimations(path).has_value(); }),
            "");
  const std::set<std::string> shipped = AllShippedClips();
  EXPECT_EQ(content::Missing(named, [&shipped](const std::string& name) { return shipped.contains(name); }), "");
}

// The crossword screen's mascot (Spine/mascot) draws its clips by kind: AddClips(type, {clips}, {sounds}, loop).
// "_appear" and the like follow a decoration's id at run time, and "" is the decoration's own clip.
TEST(ClipNames, TheMascotHoldsEveryClipItDraws) {
  std::vector<Use> named;
  for (Use use : content::LiteralsInSources(std::regex(R"re(AddClips\([^{]*\{([^}]*)\})re")))
    if (!use.name.empty() && !use.name.starts_with("_")) named.push_back(use);
  ASSERT_GT(named.size(), 5u);
  const std::optional<std::set<std::string>> mascot = SkeletonAnimations("Spine/mascot");
  ASSERT_TRUE(mascot.has_value());
  EXPECT_EQ(content::Missing(named, [&mascot](const std::string& name) { return mascot->contains(name); }), "");
}

}  // namespace
