// A copy of a button keeps its three background pictures, whether they came from files or an atlas.
#include <gtest/gtest.h>

#include "engine/assets/scene_file.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"
#include "ui/widgets/button_widgets.h"
#include "ui/widgets/widget_components.h"

namespace {

// Instantiates a button's background group and checks that the copy refers to the same sprites as
// the original, for one loaded by plain path and one picked out of an atlas.
class ButtonBackgroundsTest : public testing_support::EngineTest {};

TEST_F(ButtonBackgroundsTest, ACopyKeepsItsThreeBackgrounds) {
  RegisterWidgetComponents();
  auto* original = engine::GameObject::Create("Button");
  auto* group = original->AddComponent<ButtonBackgroundGroup>();
  group->normalGreen = engine::Sprites::Get().Load("EngineTests/frame");
  group->normalBlue = engine::Sprites::Get().Load("EngineTests/Atlas:green");
  // Without this check, two failed loads would compare equal as nulls and the test would pass.
  ASSERT_TRUE(group->normalGreen && group->normalBlue);

  engine::GameObject* copy = engine::Instantiate(*original);
  auto* copied = copy->GetComponent<ButtonBackgroundGroup>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->normalGreen, group->normalGreen);
  EXPECT_EQ(copied->normalBlue, group->normalBlue);
  // The gray background was never set, so the copy must keep it null without logging a failed
  // sprite lookup.
  EXPECT_EQ(copied->normalGray, nullptr);
  EXPECT_FALSE(log_.Contains("sprite not found"));
}

}  // namespace
