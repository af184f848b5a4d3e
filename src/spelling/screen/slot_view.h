// Game2SlotView: one slot of the spelled word on screen: the slot's state (a LetterCell) drawn as an
// empty slot, a placed letter, or the whole word's verdict (extra, repeat, wrong, target), with the
// prompt that marks the next slot to fill. Pooled under the kind LetterView.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/model/letter_cell.h"
#include "spelling/screen/event_trigger.h"

class Game2SlotView : public engine::Component, public LetterCell {
 public:
  engine::Ref<engine::RectTransform> bound;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> txtLetter;
  engine::Ref<engine::GameObject> prompt;
  engine::Ref<EventTrigger> eventTrigger;

  // Life cycle: a fresh hidden slot at its place and scale, with no touch entries.
  void InitSlot(CellCoordinate coordinate, engine::Vector2 position, float scale);
  void StartPrompt();
  // Paused: the prompt is hidden and still; else it pulses.
  void PausePrompt(bool pause);
  bool PromptRunning() const { return promptRunning_; }
  void ResetPosAndScale();
  engine::RectTransform* Rect() const;

  void VisitFields(engine::Fields& fields) override;
  void OnLateUpdate() override { SyncState(); }

 protected:
  void OnSync() override;

 private:
  engine::Vector2 homePosition_;
  float homeScale_ = 1;
  bool promptRunning_ = false;
  engine::TweenHandle promptTween_;
};

// The look of a slot for its state and reason: background and letter colours by palette name.
struct SlotLook {
  const char* background;
  const char* letter;
};
SlotLook SlotLookFor(LetterState state, RevealReason reason);
