// A level-screen test scene: the real UI root and the crossword screen's scene file, with the
// interface framework's and the level screens' components registered, and pop-up runs finished at once.
#pragma once

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "popup_runs.h"
#include "puzzle/screen/puzzle_screens.h"
#include "ui/ui_stack_fixture.h"

namespace puzzle_test {

class ScreenTest : public ui_testing::UiStackTest {
 protected:
  ScreenTest() { puzzle::InitPuzzleScreens(); }

  // A copy of one of the screen's pool templates ("Cell", "WheelLetter", "StripLetter").
  template <class T>
  T* FromTemplate(const std::string& name) {
    if (!screen_) screen_ = Eng().GetResources().Instantiate("Dialogs/Game_Dialog", &manager_->contentTrans()->gameObject());
    engine::GameObject* templ = screen_ ? screen_->Find("Templates/" + name) : nullptr;
    if (!templ) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*templ, &manager_->contentTrans()->gameObject(), false);
    copy->SetActive(true);
    return copy->GetComponent<T>();
  }

  engine::GameObject* screen_ = nullptr;
  PopupRuns popups_;
};

}  // namespace puzzle_test
