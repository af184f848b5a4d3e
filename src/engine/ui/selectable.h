// Selectable: the base of controls a player presses (button, toggle, slider). It owns the interactable
// switch and shows its state (normal, highlighted, pressed, disabled) on a target graphic by colour
// tint or sprite swap. Subclasses may replace how a state is shown (DoStateTransition) or cleared.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  // State
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, live, and no canvas group above switched interaction off.
  bool IsInteractable() const;
  SelectionState CurrentState() const;

  // Appearance
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g);
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  struct Colors {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };
  Colors& GetColors() { return colors_; }
  struct SpriteStates {
    std::shared_ptr<Sprite> highlighted, pressed, disabled;
  };
  SpriteStates& GetSprites() { return sprites_; }

  // Pointer
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Shows `state` on the target graphic; `instant` when no fade is wanted.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Removes whatever the last transition showed.
  virtual void InstantClearState();
  void RefreshState(bool instant = false);

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  Colors colors_;
  SpriteStates sprites_;
  std::string highlightedSprite_, pressedSprite_, disabledSprite_;
};

}  // namespace engine
