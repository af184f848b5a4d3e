// UI components read from a scene file: fields, sprite paths and references between nodes.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_fixture.h"

namespace {

using testing_support::UiTest;

class SceneUiTest : public UiTest {};

TEST_F(SceneUiTest, ScreenFileBuildsTheUiComponentsWithTheirFields) {
  engine::GameObject* dialog = Eng().GetResources().Instantiate("EngineTests/Ui_Fixture", &root_->gameObject());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(log_.Contains("[Scene]"));
  auto* canvas = dialog->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->OverrideSorting());
  EXPECT_EQ(canvas->SortingOrder(), 300);
  EXPECT_FLOAT_EQ(dialog->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);

  auto* panel = dialog->Find("Panel")->GetComponent<engine::Image>();
  ASSERT_NE(panel->GetSprite(), nullptr);
  EXPECT_EQ(panel->GetSprite()->name, "frame");
  EXPECT_EQ(panel->GetType(), engine::Image::Type::Sliced);
  EXPECT_EQ(panel->GetColor(), engine::Color::FromRgba8(255, 128, 0));

  auto* title = dialog->Find("Panel/Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->GetText(), "Hello");
  EXPECT_EQ(title->FontName(), "Fonts/NunitoSans-Bold");
  EXPECT_EQ(title->Alignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_FALSE(title->RaycastTarget());

  auto* ok = dialog->Find("Panel/Ok")->GetComponent<engine::Button>();
  EXPECT_FALSE(ok->Interactable());
  EXPECT_EQ(ok->TargetGraphic(), dialog->Find("Panel/Ok")->GetComponent<engine::Image>());
  EXPECT_FLOAT_EQ(dialog->Find("Panel/Ok")->GetComponent<engine::Image>()->FillAmount(), 0.5f);

  // Forcing a canvas update lays the vertical group out at once: under the top padding, centred across.
  engine::Canvas::ForceUpdateCanvases();
  auto& titleRect = static_cast<engine::RectTransform&>(title->transform());
  auto* panelRect = panel->GetRectTransform();
  EXPECT_NEAR(titleRect.LocalPosition().y + 40, panelRect->GetRect().yMax() - 20, 1e-3f);
  EXPECT_NEAR(titleRect.LocalPosition().x, 0, 1e-3f);

  // The UI dump names what is drawn, where on screen, and whether it takes taps.
  std::string dump = engine::DumpUi(Eng().GetScene());
  EXPECT_NE(dump.find("Canvas/Ui_Fixture/Panel/Title Text"), std::string::npos) << dump;
  EXPECT_NE(dump.find("no raycast"), std::string::npos) << dump;
  EXPECT_NE(dump.find("alpha 0.5"), std::string::npos) << dump;

  // A copy of the live tree keeps the same fields and its references point into the copy.
  engine::GameObject* copy = engine::Instantiate(*dialog, &root_->gameObject());
  auto* copiedOk = copy->Find("Panel/Ok")->GetComponent<engine::Button>();
  EXPECT_EQ(copiedOk->TargetGraphic(), copy->Find("Panel/Ok")->GetComponent<engine::Image>());
  EXPECT_EQ(copy->Find("Panel")->GetComponent<engine::Image>()->GetSprite()->name, "frame");
  EXPECT_EQ(copy->Find("Panel/Title")->GetComponent<engine::Text>()->FontSize(), 50);
}

}  // namespace
