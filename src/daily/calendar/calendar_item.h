// CalendarItem: one day cell of the daily calendar. Its state objects show whether the day lies ahead
// (0), is open to play (1: today or a missed day) or is passed (2); the calendar dresses today's cell and
// the selected one.
#pragma once

#include <chrono>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class CalendarItem : public engine::Component {
 public:
  enum State { Future = 0, Open = 1, Passed = 2 };

  void Init(std::chrono::local_seconds date, std::function<void(std::chrono::local_seconds)> onClick);
  void SetPassed(int state);
  void SetBg(int kind);  // 1 today, 2 selected, else neither
  void SetDayText(int day, int state);
  void SetAnimator(bool enable);
  void SetSelected(bool selected);
  // The cell's clips ("challenge_date_click", "challenge_date_idle") on the button's object.
  void PlayClip(const char* clip);
  void StopClip(const char* clip);

  std::chrono::local_seconds date{};
  int State() const { return state_; }

  // Scene
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> starCollected, starNotCollected;  // read by nothing
  engine::Ref<engine::GameObject> selector;
  engine::Ref<engine::GameObject> goToday, goSelected, goPassed, goUnpass, goNormal, goFinish, goUnfinish;

  void VisitFields(engine::Fields& fields) override;

 private:
  int state_ = Future;
};
