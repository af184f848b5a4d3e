// Small button helpers: named styles, a toggle with an "off" sprite, a press animation, a
// hold-to-repeat emitter, a holder of background sprites and the inert item button.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "foundation/core/component_base.h"
#include "gamedata/tables/item_type.h"
#include "ui/widgets/multicast.h"

class Controlstyle : public engine::Component {
 public:
  struct Style {
    std::string ID;
    std::shared_ptr<engine::Sprite> Image;
    engine::Color Outline;
    engine::Vector2 OutlineDistance;
    engine::Color Shadow;
    engine::Vector2 ShadowDistance;
    void VisitFields(engine::Fields& fields);
  };
  std::vector<Style> Configs;
  void VisitFields(engine::Fields& fields) override;

  // The first style with that exact ID dresses the button; an unknown ID changes nothing.
  void Apply(engine::Button& button, const std::string& style) const;
};

// Sprite swap shows the image's own sprite while on and `_spriteOff` while off.
class ExToggle : public engine::Toggle {
 public:
  void VisitFields(engine::Fields& fields) override;
  std::shared_ptr<engine::Sprite> _spriteOff;

  void OnCreated() override;

 protected:
  void PlayEffect(bool instant) override;
  void InstantClearState() override;
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  void SwitchSprite();
};

class ButtonAnimation : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerEnterHandler {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Toggle> toggle;

  void Play();
  void OnCreated() override;
  void OnPointerDown(engine::PointerEventData&) override { Play(); }
  void OnPointerEnter(engine::PointerEventData&) override { Play(); }
};

// While the primary pointer button is held, raises OnTouch in every frame that comes more than
// Interval game seconds after the last one it fired in.
class ClickEmit : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  widgets::Multicast<> OnTouch;
  float Interval = 0.1f;
  float lastTime = 0;

  void OnUpdate() override;
};

// Three button backgrounds a screen switches between; scene files name each by its sprite path.
class ButtonBackgroundGroup : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> normalGreen;
  std::shared_ptr<engine::Sprite> normalBlue;
  std::shared_ptr<engine::Sprite> normalGray;

  void VisitFields(engine::Fields& f) override;
};

// An item button that no screen uses: its click and its item listener do nothing.
class VItemBtn : public VComponentBase {
 public:
  engine::Ref<engine::GameObject> count;
  engine::Ref<engine::GameObject> price;
  ItemType type = ItemType::NONE;

  void OnCreated() override;
  void OnClick() {}
  void UpdateLabel() {}
};
