// Every sprite the code and the scene files name is shipped: an image file under resources/ ("Sprites/Map/claw"
// finds claw.svg), an image inside an atlas folder ("Textures/words:A"), or an atlas folder itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/resource_scan.h"

namespace {

using content::Use;

bool IsImage(const std::filesystem::path& stem) {
  for (const char* ext : {".png", ".svg", ".jpg"})
    if (std::filesystem::is_regular_file(stem.string() + ext)) return true;
  return false;
}

bool Shipped(const std::string& path) {
  const std::filesystem::path root = content::ResourceRoot();
  if (size_t colon = path.find(':'); colon != std::string::npos)
    return IsImage(root / path.substr(0, colon) / path.substr(colon + 1));
  return IsImage(root / path) || std::filesystem::is_directory(root / path);
}

// Paths the code completes at run time, each checked where its pieces come from.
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
  EXPECT_EQ(content::Missing(uses, Shipped), "") << "sprites asked for in code and not shipped";
}

TEST(SpriteNames, EverySpriteNamedByASceneFileIsShipped) {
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
  EXPECT_EQ(content::Missing(uses, Shipped), "") << "sprites named by scene files and not shipped";
}

}  // namespace
