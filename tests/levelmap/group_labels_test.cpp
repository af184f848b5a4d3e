// The group points' numbers on the chapter map, read from the offscreen picture: each point's label
// shows its group's number in world space, so it scrolls with the map instead of staying on screen.
#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/world/frame_renderer.h"
#include "map_fixture.h"

namespace map_test {
namespace {

constexpr int kW = 1080, kH = 1920;

class GroupLabelTest : public MapTest {
 protected:
  // Pixels in a box around a screen point (y up) that change when the label is hidden.
  int LabelPixels(MapNumberLabel& label, engine::Vector2 at) {
    const std::vector<uint32_t> with = Box(at);
    label.SetEnabled(false);
    const std::vector<uint32_t> without = Box(at);
    label.SetEnabled(true);
    int changed = 0;
    for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
    return changed;
  }
  std::vector<uint32_t> Box(engine::Vector2 at) {
    engine::FrameRenderer::RenderFrame(Eng().GetScene(), screen);
    std::vector<uint32_t> out;
    for (int y = static_cast<int>(kH - at.y) - 20; y < static_cast<int>(kH - at.y) + 20; ++y)
      for (int x = static_cast<int>(at.x) - 30; x < static_cast<int>(at.x) + 30; ++x)
        out.push_back(x >= 0 && x < kW && y >= 0 && y < kH ? screen.PixelAt(x, y) : 0);
    return out;
  }
  engine::Vector2 OnScreen(engine::Component& c) {
    const engine::Vector3 p = manager->BgCamera->WorldToScreenPoint(c.transform().Position());
    return {p.x, p.y};
  }

  engine::OffscreenRenderer screen{kW, kH};
};

TEST_F(GroupLabelTest, EachPointShowsItsGroupNumberAndTheNumberScrollsWithTheMap) {
  StartMap(5);  // group 1 done, group 2 current, group 3 locked
  ASSERT_TRUE(Load(1));
  struct Case {
    int level;
    engine::Ref<MapNumberLabel> LevelGroupItemView::*label;
    const char* number;
  };
  for (const Case& c : {Case{1, &LevelGroupItemView::completedText, "1"}, Case{4, &LevelGroupItemView::currentText, "2"},
                        Case{7, &LevelGroupItemView::lockedText, "3"}}) {
    SCOPED_TRACE(c.level);
    ASSERT_NE(Item(c.level), nullptr);
    MapNumberLabel* label = (Item(c.level)->View()->*c.label).Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), c.number);
    EXPECT_TRUE(label->gameObject().ActiveInHierarchy()) << "the label of the point's look shows";
  }
  Frames(1);
  MapNumberLabel* label = Item(4)->View()->currentText.Get();
  const engine::Vector2 before = OnScreen(*label);
  ASSERT_GT(before.x, 30);
  ASSERT_LT(before.x, kW - 30);
  EXPECT_GT(LabelPixels(*label, before), 40) << "the number is drawn where its point is";
  if (const char* dir = std::getenv("QUILL_SCREENSHOT_DIR")) {
    Box(before);
    screen.WritePng(std::filesystem::path(dir) / "butterfly_map_group_numbers.png");
  }

  // The map scrolls by one point: the number goes with it.
  engine::Transform* map = manager->MapTrans();
  map->SetLocalPosition(map->LocalPosition() + engine::Vector3{-kSpacing, 0, 0});
  Frames(1);
  const engine::Vector2 after = OnScreen(*label);
  EXPECT_LT(after.x, before.x - 100) << "the point moved on screen";
  EXPECT_GT(LabelPixels(*label, after), 40);
  EXPECT_EQ(LabelPixels(*label, before), 0) << "nothing of it stays where the screen had it";
}

}  // namespace
}  // namespace map_test
