// What covers the spelling screen covers all of it: the "Leave level" box and the settings panel hide
// the filled slots beneath them, read from the offscreen picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "ui/common/message_dialog.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

struct ScreenRect {
  float left, bottom, right, top;
};

class SpellingCover : public SpellingScreenTest {
 protected:
  ScreenRect OnScreen(engine::Transform& transform) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
    EXPECT_NE(rect, nullptr);
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector2 lo = manager_->rootCanvas()->WorldToScreenPoint(c[0]);
    const engine::Vector2 hi = manager_->rootCanvas()->WorldToScreenPoint(c[2]);
    return {lo.x, lo.y, hi.x, hi.y};
  }
  // The picture where a slot and the cover overlap (screen y grows upwards), every fourth pixel: a
  // filled slot's face has the panels' cream, so its letter and edges are what tell it apart.
  std::vector<uint32_t> PictureWhere(const ScreenRect& slot, const ScreenRect& cover) {
    // Inside the cover's rounded, shadowed rim.
    constexpr float kRim = 24;
    const ScreenRect both{std::max(slot.left, cover.left + kRim), std::max(slot.bottom, cover.bottom + kRim),
                          std::min(slot.right, cover.right - kRim), std::min(slot.top, cover.top - kRim)};
    EXPECT_LT(both.left + 8, both.right) << "the cover must reach over the slot";
    EXPECT_LT(both.bottom + 8, both.top);
    Frames(1);
    engine::OffscreenRenderer target(1080, 1920);
    EXPECT_TRUE(target.IsValid());
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    std::vector<uint32_t> out;
    for (int y = 1920 - static_cast<int>(both.top); y < 1920 - static_cast<int>(both.bottom); y += 4)
      for (int x = static_cast<int>(both.left); x < static_cast<int>(both.right); x += 4)
        out.push_back(target.PixelAt(x, y) & 0xffffffu);
    return out;
  }
  // Whether hiding the slots changes the picture where the slot and the cover overlap.
  bool SlotShows(const ScreenRect& slot, const ScreenRect& cover) {
    const std::vector<uint32_t> with = PictureWhere(slot, cover);
    for (int i = 0; i < 3; ++i) Slot(i)->gameObject().SetActive(false);
    const std::vector<uint32_t> without = PictureWhere(slot, cover);
    for (int i = 0; i < 3; ++i) Slot(i)->gameObject().SetActive(true);
    return with != without;
  }
};

TEST_F(SpellingCover, TheLeaveBoxAndTheSettingsPanelDrawOverFilledSlots) {
  ASSERT_TRUE(Open(1));
  Spell("te");
  Eng().StepSeconds(0.5);
  const ScreenRect slot = OnScreen(Slot(1)->transform());

  engine::GameObject& panel = *View()->goSettingGroup;
  const ScreenRect settings = OnScreen(panel.transform());
  ASSERT_TRUE(SlotShows(slot, settings)) << "the slot is seen where the panel will be";
  TapOn(*View()->settingBtn);
  Eng().StepSeconds(0.5);
  ASSERT_TRUE(panel.ActiveInHierarchy());
  EXPECT_FALSE(SlotShows(slot, settings)) << "a slot draws over the settings panel";
  TapOn(*View()->btnSettingGroupClose);
  Eng().StepSeconds(0.5);

  manager_->OnBackKey();
  Eng().StepSeconds(1);
  auto* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(box, nullptr);
  const ScreenRect leave = OnScreen(*box->View()->rtRoot);
  box->gameObject().SetActive(false);
  ASSERT_TRUE(SlotShows(slot, leave)) << "the slot is seen where the box is";
  box->gameObject().SetActive(true);
  EXPECT_FALSE(SlotShows(slot, leave)) << "a slot draws over the Leave box";
}

}  // namespace
}  // namespace spelling_test
