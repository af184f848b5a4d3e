// Every shipped chapter map, as the build packed it: what the map needs of its template (anchors for
// every group, paths the anchors name with percents in order, a decoration object with its view and
// clips for every decoration row, the backdrop collider first), the backgrounds its sections name,
// and no sprite wider than 2048 pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/core/json_parse.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;

const Json* Child(const Json& node, const std::string& name) {
  for (const Json& c : node["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

const Json* Component(const Json& node, const std::string& type) {
  for (const Json& c : node["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// The first box collider depth-first, as the scroll view finds the content's bounds.
const Json* FirstCollider(const Json& node, const Json** owner) {
  if (const Json* c = Component(node, "BoxCollider2D")) return *owner = &node, c;
  for (const Json& child : node["children"])
    if (const Json* c = FirstCollider(child, owner)) return c;
  return nullptr;
}

using ShippedMaps = testing_support::EngineTest;

TEST_F(ShippedMaps, EveryChapterBundlePassesTheMapCheck) {
  VTableManager& tables = VTableManager::Instance();
  ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(0)));
  VTableUtil::OnTableLoaded();
  const auto& sections = tables.GetSection().entries();
  const auto& chapters = tables.GetChapter().entries();
  ASSERT_EQ(chapters.size(), 35u);
  for (size_t ci = 0; ci < chapters.size(); ++ci) {
    const auto& row = chapters[ci];
    SCOPED_TRACE(row->Resource);
    auto bundle = engine::Bundle::Open(std::filesystem::path(QUILL_STREAMING_ASSETS_DIR) / (row->Resource + ".bundle"));
    ASSERT_TRUE(bundle);
    std::optional<std::string> text = bundle->LoadText(row->Resource);
    ASSERT_TRUE(text);
    std::optional<Json> map = engine::ParseJson(*text);
    ASSERT_TRUE(map);
    // Groups: per section its triples and its chest; the last chapter adds the master level.
    int groups = ci + 1 == chapters.size() ? 1 : 0;
    std::vector<std::string> backgrounds;
    int first = 0, last = 0;
    for (const auto& s : sections)
      if (s->Id >= row->BeginSection && s->Id <= row->EndSection) {
        groups += (s->EndLevel - s->BeginLevel + 1) / 3 + 1;
        backgrounds.push_back(s->GameBackground);
        backgrounds.push_back(s->DailyGameBackground);
        if (!first) first = s->BeginLevel;
        last = s->EndLevel;
      }
    const Json* anchors = Child(*map, "anchor_group_" + std::to_string(row->Id));
    ASSERT_TRUE(anchors);
    EXPECT_GE(anchors->at("children").size(), static_cast<size_t>(groups));
    // Paths: every anchor's line exists in the registry; percents in 0..1, in order along each path.
    const Json* lines = Component(*map, "MapLines");
    ASSERT_TRUE(lines);
    std::map<std::string, double> reached;
    for (const Json& ref : lines->at("lines")) reached[ref["ref"].get<std::string>().substr(6)] = -1;
    for (const Json& anchor : anchors->at("children")) {
      const Json* res = Component(anchor, "MapLineRes");
      ASSERT_TRUE(res);
      const std::string line = res->at("lineName");
      ASSERT_TRUE(reached.contains(line)) << line;
      const double percent = res->at("percent"), lastPercent = res->at("lastPercent");
      EXPECT_TRUE(percent >= 0 && percent <= 1 && lastPercent >= 0 && lastPercent <= percent) << anchor["name"];
      EXPECT_GT(percent, reached[line]) << anchor["name"];
      EXPECT_DOUBLE_EQ(lastPercent, std::max(0.0, reached[line]));
      reached[line] = percent;
    }
    // Decorations: an object per row of this chapter, with its view, clips and collider.
    const Json* ani = Child(*map, "ani_node");
    ASSERT_TRUE(ani);
    for (const auto& d : tables.GetDecoration().entries()) {
      if (d->UnlockLevel - 1 < first || d->UnlockLevel - 1 > last) continue;
      const Json* deco = Child(*ani, d->ObjectRes);
      ASSERT_TRUE(deco) << d->ObjectRes;
      EXPECT_TRUE(Component(*deco, "MapUnlockObjectView") && Component(*deco, "Animation") &&
                  Component(*deco, "BoxCollider2D"))
          << d->ObjectRes;
    }
    // The backdrop's collider is the first one in the content.
    const Json* owner = nullptr;
    ASSERT_TRUE(FirstCollider(*map, &owner));
    EXPECT_EQ(owner->at("name"), "bg_group");
    EXPECT_TRUE(Child(*map, "start_pos") && Child(*map, "end_pos"));
    for (const std::string& bg : backgrounds) EXPECT_TRUE(bundle->Contains(bg)) << bg;
    // Sprites: SVG of at most 2048 pixels across, the backgrounds 1080 x 1920.
    static const std::regex size(R"re(<svg[^>]*width="(\d+)" height="(\d+)")re");
    for (const std::string& asset : bundle->GetAllAssetNames()) {
      if (asset == row->Resource) continue;
      std::optional<std::string> svg = bundle->LoadText(asset);
      std::smatch m;
      ASSERT_TRUE(svg && std::regex_search(*svg, m, size)) << asset;
      EXPECT_LE(std::stoi(m[1]), 2048) << asset;
      if (asset.rfind("Background/", 0) == 0) EXPECT_EQ(m[1].str() + "x" + m[2].str(), "1080x1920") << asset;
    }
  }
}

// The sprites, title templates and music the chapter and decoration rows name ship in every A/B group.
TEST_F(ShippedMaps, EveryResourceTheChapterAndDecorationRowsNameShips) {
  const std::filesystem::path res(QUILL_RESOURCE_DIR);
  auto has = [&res](const std::string& path, const char* extension) {
    return std::filesystem::exists(res / (path + extension));
  };
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE(group);
    VTableManager& tables = VTableManager::Instance();
    ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(group)));
    for (const auto& c : tables.GetChapter().entries()) {
      EXPECT_TRUE(has(c->Icon + "_on", ".svg") && has(c->Icon + "_off", ".svg")) << c->Icon;
      EXPECT_TRUE(has(c->TitleImage, ".prefab")) << c->TitleImage;
      EXPECT_TRUE(has(c->DecorationRewardIcon, ".svg")) << c->DecorationRewardIcon;
      EXPECT_TRUE(c->BgmRes.rfind("Audio/", 0) != 0 && has("Audio/" + c->BgmRes, ".wav")) << c->BgmRes;
    }
    for (const auto& d : tables.GetDecoration().entries()) EXPECT_TRUE(has(d->Icon, ".svg")) << d->Icon;
  }
}

// The names of the map's decorations and fish are put after an article in their texts: "A old well"
// reads wrong. Words starting with "u" are left out, as "a unicorn" is right.
TEST(ShippedTexts, AnArticleBeforeAVowelIsAn) {
  const std::regex wrong(R"((^|[ .!?])[Aa] [AEIOaeio])");
  for (int group = 0; group < 4; ++group) {
    std::ifstream in(std::filesystem::path(QUILL_RESOURCE_DIR) / "tables" / std::to_string(group) / "string.tsv");
    ASSERT_TRUE(in) << group;
    for (std::string row; std::getline(in, row);) {
      const size_t a = row.find('\t');
      const size_t b = a == std::string::npos ? a : row.find('\t', a + 1);
      if (b == std::string::npos) continue;
      const std::string english = row.substr(b + 1, row.find('\t', b + 1) - b - 1);
      EXPECT_FALSE(std::regex_search(english, wrong)) << "folder " << group << ": " << row.substr(0, a) << " \"" << english << "\"";
    }
  }
}

}  // namespace
