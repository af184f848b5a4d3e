// The map scene over the journey's test content, with a small bundle per chapter written to a
// streaming-assets folder of the test: "map_one" holds chapter 1's seven anchors (two paths, one a
// section) and its two decorations, "map_two" chapter 2's four anchors and one decoration. Anchors
// lie on straight paths every 2.4 units along x, so each one's percent is its share of its path.
#pragma once

#include <zip.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/streaming_assets.h"
#include "engine/core/json.h"
#include "journey_fixture.h"
#include "levelmap/map/level_group_item.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_lines.h"

namespace map_test {

using engine::Json;

// The default arrays are empty rather than null, so callers can append to them. Each node starts
// active at z 0; a caller that needs a hidden one overwrites "active" afterwards.
inline Json Node(const std::string& name, float x, float y, Json components = Json::array(), Json children = Json::array()) {
  return {{"name", name}, {"active", true}, {"transform", {{"type", "Transform"}, {"position", {x, y, 0}}}},
          {"components", std::move(components)}, {"children", std::move(children)}};
}

constexpr float kSpacing = 2.4f, kFirstX = 2.f;
// Anchor 0 stands at 2, anchor 3 at 9.2 and anchor 6 at 16.4.
inline float AnchorX(int i) { return kFirstX + kSpacing * i; }

// sections: anchors per path, in map order; decorations: object names with their x.
inline std::string Template(const std::string& name, int chapterId, const std::vector<int>& sections,
                            const std::vector<std::pair<std::string, float>>& decorations) {
  int total = 0;
  for (int n : sections) total += n;
  // Leaves 3 units after the last anchor: seven anchors give 16.4 + 3 = 19.4.
  const float width = AnchorX(total - 1) + 3;
  Json root = Node(name, 0, 0);
  // Must stay the first child: the content's bounds come from the first collider found
  // depth-first, and the decorations carry colliders too. The offset of half the width makes it
  // span 0 to width.
  root["children"].push_back(Node("bg_group", 0, 0,
                                  Json::array({{{"type", "BoxCollider2D"}, {"size", {width, 19.2}}, {"offset", {width / 2, 0}}}})));
  Json lines = Node("lines", 0, 0), anchors = Node("anchor_group_" + std::to_string(chapterId), 0, 0);
  Json refs = Json::array();
  int index = 0;
  // The first path starts at 0, before its first anchor; each later one starts where the previous
  // path ended.
  float start = 0;
  for (size_t s = 0; s < sections.size(); ++s) {
    const std::string line = "line_" + std::to_string(s + 1);
    const float end = AnchorX(index + sections[s] - 1);
    lines["children"].push_back(Node(line, 0, 0,
                                     Json::array({{{"type", "Spline"}, {"points", {start, 0, end, 0}}},
                                                  {{"type", "SplineRenderer"}, {"sortingLayer", "Default"}},
                                                  {{"type", "MapEditTool"}}})));
    refs.push_back({{"ref", "lines/" + line}});
    double last = 0;
    for (int k = 0; k < sections[s]; ++k, ++index) {
      // For sections {4, 3}, line_1 runs from 0 to 9.2, so its anchors get 2 / 9.2 = 0.217, then
      // 0.478, 0.739 and 1. line_2 runs from 9.2 to 16.4 and gives 0.333, 0.667 and 1. The last
      // anchor of a path is at 1, and lastPercent begins again at 0 on each path.
      const double percent = (AnchorX(index) - start) / (end - start);
      anchors["children"].push_back(Node("anchor_" + std::to_string(index), AnchorX(index), 0,
                                         Json::array({{{"type", "MapLineRes"}, {"lineName", line},
                                                       {"percent", percent}, {"lastPercent", last}}})));
      last = percent;
    }
    start = end;
  }
  lines["children"].push_back(Node("follower", 0, 0, Json::array({{{"type", "SplineFollower"}}})));
  lines["children"].back()["active"] = false;
  // push_back copies these nodes, so they have to be complete by now; later changes to the locals
  // would not reach the root.
  root["children"].push_back(lines);
  root["children"].push_back(anchors);
  Json ani = Node("ani_node", 0, 0);
  for (const auto& [deco, x] : decorations) {
    // The clip names must match the four animation names given to MapUnlockObjectView below. Tests
    // count frames against these lengths, so changing one shifts their expectations.
    Json clips = Json::array({{{"name", "deco_unlock"}, {"length", 0.5}}, {{"name", "deco_idle"}, {"length", 1}, {"loop", true}},
                              {{"name", "deco_lock"}, {"length", 0.1}}, {{"name", "deco_click"}, {"length", 0.3}}});
    // Its reward tag stands 1 unit above it and takes 0.25 s to go.
    Json tagClips = Json::array({{{"name", "reward_tag_appear"}, {"length", 0.25}},
                                 {{"name", "reward_tag_disappear"}, {"length", 0.25}}});
    // At 64 frames a second, 0.25 s is 16 frames, the wait before a reward drop can appear. The
    // tag starts inactive, so a test sees it only once something has shown it.
    Json tag = Node("tag", 0, 1, Json::array({{{"type", "Animation"}, {"clips", tagClips}, {"playAutomatically", false}},
                                              {{"type", "MapDecoRewardView"}}}));
    tag["active"] = false;
    ani["children"].push_back(Node(deco, x, 4,
                                   Json::array({{{"type", "Animation"}, {"clips", clips}, {"playAutomatically", false}},
                                                {{"type", "BoxCollider2D"}},
                                                {{"type", "MapUnlockObjectView"}, {"UnlockAnimationName", "deco_unlock"},
                                                 {"IdleAnimationName", "deco_idle"}, {"LockAnimationName", "deco_lock"},
                                                 {"ClickAnimationName", "deco_click"},
                                                 {"rewardObject", {{"ref", "ani_node/" + deco + "/tag"}}}}}),
                                   Json::array({tag})));
  }
  root["children"].push_back(ani);
  root["children"].push_back(Node("start_pos", 0.5f, 0));
  root["children"].push_back(Node("end_pos", width - 1, 0));
  // References are paths of node names from the root, so renaming "lines" or "follower" means
  // changing them here as well.
  root["components"].push_back({{"type", "MapLines"}, {"lines", refs}, {"follower", {{"ref", "lines/follower"}}}});
  return root.dump();
}

// Writes a zip with a single entry, replacing any file already there.
inline bool WriteBundle(const std::filesystem::path& file, const std::string& asset, const std::string& text) {
  int err = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) return false;
  // The final 0 leaves the buffer with the caller and libzip does not copy it, so the text must
  // stay alive until zip_close has read it.
  zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
  if (!source || zip_file_add(zip, asset.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    zip_discard(zip);
    return false;
  }
  // The archive is written only at this point, so a disk error shows up in this result and not
  // earlier.
  return zip_close(zip) == 0;
}

// A test calls StartMap first, which sets the manager, and then Load, which brings in a chapter's
// map; Item, Line and PercentOf read from that loaded map.
class MapTest : public journey_test::JourneyTest {
 public:
  void SetUp() override {
    journey_test::Texts texts = journey_test::FixtureTexts();
    // Chapter 1 covers sections 1 and 2 and has one path for each. Chapter 2 has only section 3,
    // yet its template gets two paths, the second with a single anchor at percent 1.
    texts["chapter"] = journey_test::Chapter(1, 1, 2, "decor_01", "1", "map_one") +
                       journey_test::Chapter(2, 3, 3, "decor_02", "1,2", "map_two");
    ASSERT_TRUE(journey_test::LoadTexts(texts));
    ASSERT_TRUE(WriteBundle(assets.Path() / "map_one.bundle", "map_one",
                            Template("map_one", 1, {4, 3}, {{"deco_1", 5}, {"deco_2", 5}})));
    ASSERT_TRUE(WriteBundle(assets.Path() / "map_two.bundle", "map_two", Template("map_two", 2, {3, 1}, {{"deco_1", 3}})));
    engine::StreamingAssets::Get().SetRoot(assets.Path());
  }

  LevelMapManager* StartMap(int level, const std::set<int>& chests = {}) {
    Start(level, chests);
    manager = LevelMapManager::LoadScene();
    // Subscribed after the scene is loaded, so the lists hold only what is raised from here on, in
    // order.
    manager->OnMapRangeChanged.Subscribe([this](KivSDK::Range<float> r) { ranges.push_back(r); });
    manager->OnMapUnlockArea.Subscribe([this](float share) { shares.push_back(share); });
    return manager;
  }
  // Steps frames until `done` or 10 s of game time; a bundle opens on a worker thread, which each
  // frame waits for.
  bool PumpUntil(const std::function<bool()>& done, int frames = 640) {
    // The condition is tested before each frame and once more at the end, so one already met costs
    // no frame and one met on the last frame still counts.
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  // Returns false if the chapter's callback has not come within the default 640 frames.
  bool Load(int chapterId) {
    bool done = false;
    manager->SetChapter(logic->GetChapInfoByChapId(chapterId), [&done] { done = true; }, nullptr);
    return PumpUntil([&done] { return done; });
  }
  LevelGroupItem* Item(int level) const { return manager->Map()->FindLevelItem(level); }
  engine::SplineRenderer* Line(const std::string& name) const { return manager->Lines()->RendererOf(name); }
  double PercentOf(int level) const {
    // A level's item hangs under its anchor, and the anchor carries the MapLineRes. The level must
    // be on the loaded map, as nothing here checks for a missing item.
    return Item(level)->gameObject().Parent()->GetComponent<MapLineRes>()->percent;
  }
  float MapX() const { return manager->MapTrans()->LocalPosition().x; }

  testing_support::TempDir assets;
  LevelMapManager* manager = nullptr;
  std::vector<KivSDK::Range<float>> ranges;
  std::vector<float> shares;
};

}  // namespace map_test
