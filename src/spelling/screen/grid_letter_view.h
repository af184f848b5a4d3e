// Game2GridLetter: one tappable letter of the spelling grid on screen, over its GridLetter state:
// appears with a short grow, hides at once when it goes into a slot, bursts away when blasted, and
// carries its overlay objects (a decoration figure) by kind. Pooled under the kind ChooseAreaLetter.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "spelling/model/grid_letter.h"
#include "spelling/screen/event_trigger.h"

class Game2GridLetter : public engine::Component, public GridLetter {
 public:
  static constexpr float kAppearSeconds = 0.25f;
  static constexpr float kBlastSeconds = 0.35f;
  static constexpr const char* kBlastClip = "letter_paimian";

  Game2GridLetter() : GridLetter("*", 0) {}

  engine::Ref<engine::RectTransform> bound;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> txtLetter;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<EventTrigger> eventTrigger;
  engine::Ref<engine::Transform> OverlayParent;

  // Life cycle: the letter, its scale and grid index; it grows in over kAppearSeconds.
  void InitInGame2(char letter, float scale, int index, float delay);
  void Appear() override { AppearWith(nullptr); }
  // With a callback the touch stays off and the callback runs once the letter has grown in.
  void AppearWith(std::function<void()> onAppeared);
  void DisappearImme() override;
  // Plays the named clip (the blast) and then hides; an empty clip hides at once.
  void Disappear(const std::string& clip, std::function<void()> onDone = nullptr);
  void AddStatus(int bits) { SetStatus(OverlayStatus() | bits); }
  void SetTouchEnabled(bool on);
  bool TouchEnabled() const { return touchEnabled_; }
  void SetCoordinate(int column, int row) { Coordinate = {column, row}; }
  engine::RectTransform* Rect() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

  float Scale = 1;
  CellCoordinate Coordinate{0, 0};
  EventTriggerType currentTriggerType = EventTriggerType::PointerUp;
  std::map<int, engine::Ref<engine::GameObject>> OverlayObjects;

  void VisitFields(engine::Fields& fields) override;

 private:
  bool touchEnabled_ = true;
};
