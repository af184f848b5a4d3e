// Every sprite the code and the scene files name is shipped under resources/.
#include <gtest/gtest.h>

#include "content/resource_scan.h"

namespace {

using content::Use;

// Paths the code completes at run time: the scan sees only their start.
bool BuiltAtRunTime(const std::string& path) {
  return path.ends_with("/") ||  // a folder prefix: "Textures/CommonMsg/" + the message's image name
         path.ends_with(":") ||  // an atlas prefix: "Textures/words:" + a letter or a praise title
         // "Textures/Avatar/touxiang_%02d": the weekend ranking list's avatars; no screen shows them yet.
         path.find('%') != std::string::npos;
}

TEST(SpriteNames, EverySpriteNamedInCodeIsShipped) {
  std::vector<Use> uses;
  for (Use use : content::FindInSources(std::regex(R"re("((?:Sprites|Icon|portraits|Textures)/[^"]*)")re")))
    if (!BuiltAtRunTime(use.name)) uses.push_back(use);
  ASSERT_GT(uses.size(), 5u) << "the scan of src/ found almost no sprites: its pattern is out of date";
  EXPECT_EQ(content::Missing(uses, content::SpriteShipped), "") << "sprites asked for in code and not shipped";
}

TEST(SpriteNames, EverySpriteNamedByASceneFileIsShipped) {
  // A scene file that does not parse would hide every name in it from these tests.
  for (const content::SceneFile& scene : content::Scenes()) EXPECT_TRUE(scene.root.is_object()) << scene.path;
  std::vector<Use> uses;
  content::ForEachComponent([&uses](const content::SceneFile& scene, const engine::Json& component,
                                    const std::string&) {
    for (const auto& [key, value] : component.items()) {
      if (!value.is_string()) continue;
      const std::string text = value.get<std::string>();
      if (text.empty() || text.starts_with("#")) continue;  // no sprite, or a colour
      // Image.sprite, SpriteRenderer.sprite, sprLevelTitle ..., and any field that holds a path under Sprites/.
      if (key == "sprite" || key.starts_with("spr") || text.starts_with("Sprites/")) uses.push_back({text, scene.path});
    }
  });
  ASSERT_GT(uses.size(), 50u);
  EXPECT_EQ(content::Missing(uses, content::SpriteShipped), "") << "sprites named by scene files and not shipped";
}

}  // namespace
