// The views of the four guide dialogs: the dimming layer, the text box with its text and the mascot on
// either side, the arrow and hand templates, the layer the lifted targets go to, and per kind the got-it
// button and the animation's parent.
#pragma once

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/stack/dialog_view_base.h"

class MainIntroViewBase : public DialogViewBase {
 public:
  engine::Ref<engine::GameObject> MaskLayer;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::Text> ContentText;
  engine::Ref<engine::RectTransform> Arrow;
  engine::Ref<engine::RectTransform> Hand;
  engine::Ref<engine::RectTransform> TempRoot;
  engine::Ref<engine::GameObject> AssistLeft;
  engine::Ref<engine::GameObject> AssistRight;

  // The got-it button of the kinds that have one.
  virtual engine::Button* GotIt() const { return nullptr; }
  void VisitFields(engine::Fields& fields) override;
};

class MainIntroView : public MainIntroViewBase {
 public:
  engine::Ref<engine::Button> GotItButton;
  engine::Button* GotIt() const override { return GotItButton.Get(); }
  void VisitFields(engine::Fields& fields) override;
};

class MainIntroNoButtonView : public MainIntroViewBase {};

class MainIntroAnimationView : public MainIntroViewBase {
 public:
  engine::Ref<engine::RectTransform> AniRoot;
  engine::Ref<engine::Button> GotItButton;
  engine::Button* GotIt() const override { return GotItButton.Get(); }
  void VisitFields(engine::Fields& fields) override;
};
