/*
 * Shows one day of the calendar by switching prepared scene objects on and off. The owner calls
 * Init once to give the cell its date and click handler, then sets text, background, passed mark
 * and selection separately. Only the day state is remembered; the rest lives in the scene objects.
 */
#include "daily/calendar/calendar_item.h"

#include "engine/anim/animation.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* o = object.Get()) o->SetActive(visible);
}
}  // namespace

void CalendarItem::VisitFields(engine::Fields& fields) {
  fields.Value("button", button);
  fields.Value("starCollected", starCollected);
  fields.Value("starNotCollected", starNotCollected);
  fields.Value("selector", selector);
  fields.Value("goToday", goToday);
  fields.Value("goSelected", goSelected);
  fields.Value("goPassed", goPassed);
  fields.Value("goUnpass", goUnpass);
  fields.Value("goNormal", goNormal);
  fields.Value("goFinish", goFinish);
  fields.Value("goUnfinish", goUnfinish);
}

void CalendarItem::Init(std::chrono::local_seconds day, std::function<void(std::chrono::local_seconds)> onClick) {
  date = day;
  if (!onClick || !button) return;
  engine::Ref<CalendarItem> self(this);
  // The listener holds the cell by Ref, so a click after the cell is destroyed does nothing. The
  // date is read at the click.
  button->AddClickListener([self, onClick] {
    if (CalendarItem* item = self.Get()) onClick(item->date);
  });
}

// Each state has its own object with its own label, so only the label of the object being shown is
// written.
void CalendarItem::SetDayText(int day, int state) {
  state_ = state;
  Show(goNormal, state == Future);
  Show(goUnfinish, state == Open);
  Show(goFinish, state == Passed);
  const engine::Ref<engine::GameObject>& shown = state == Passed ? goFinish : state == Open ? goUnfinish : goNormal;
  if (engine::GameObject* o = shown.Get())
    if (auto* label = o->GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(day));
}

void CalendarItem::SetBg(int kind) {
  Show(goToday, kind == 1);
  Show(goSelected, kind == 2);
}

// A day still ahead shows neither mark.
void CalendarItem::SetPassed(int state) {
  Show(goPassed, state == Passed);
  Show(goUnpass, state == Open);
}

void CalendarItem::SetSelected(bool selected) { Show(selector, selected); }

// The animation sits on the button's object, so without a button or an animation the call has no
// effect.
void CalendarItem::SetAnimator(bool enable) {
  if (!button) return;
  if (auto* anim = button->gameObject().GetComponent<engine::Animation>()) anim->SetEnabled(enable);
}

void CalendarItem::PlayClip(const char* clip) {
  if (!button) return;
  if (auto* anim = button->gameObject().GetComponent<engine::Animation>()) anim->Play(clip);
}

void CalendarItem::StopClip(const char* clip) {
  if (!button) return;
  if (auto* anim = button->gameObject().GetComponent<engine::Animation>()) anim->Stop(clip);
}
