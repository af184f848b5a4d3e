/*
 * Drives the look of a pooled grid letter on top of its GridLetter state. InitInGame2 resets what
 * an earlier use left behind, AppearWith and the two disappearing methods then move the letter in
 * and out, and tweens on the transform and canvas group do the drawing. A new movement first kills
 * the transform's running tween, so two scales never compete.
 */
#include "spelling/screen/grid_letter_view.h"

#include <cctype>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "ui/look/palette.h"

void Game2GridLetter::InitInGame2(char letter, float scale, int index, float delay) {
  // Content is kept in lower case and the label in upper case: 'A' gives "a" and shows "A". The
  // unsigned char cast keeps negative char values out of std::tolower.
  Content = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  Index = index;
  Scale = scale;
  SetStatus(None);
  OverlayObjects.clear();
  currentTriggerType = EventTriggerType::PointerUp;
  // Drops the handlers of the previous use, so touch handlers must be appended after this call.
  if (eventTrigger) eventTrigger->Clear();
  if (engine::Text* t = txtLetter.Get())
    t->SetText(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
  if (engine::Image* bg = background.Get()) bg->SetColor(UiPalette::Get().Color("tile"));
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale({0, 0, 1});
  // Qualified on purpose: the virtual Appear would run AppearWith and start a second grow without
  // the delay.
  GridLetter::Appear();
  gameObject().SetActive(true);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  SetTouchEnabled(true);
  engine::Tweens::Scale(transform(), Scale, kAppearSeconds).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

void Game2GridLetter::AppearWith(std::function<void()> onAppeared) {
  GridLetter::Appear();
  engine::Tweens::Kill(&transform());
  gameObject().SetActive(true);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  // With a callback the touch is left off even after the grow, so switching it on is up to the
  // callback's owner.
  SetTouchEnabled(!onAppeared);
  transform().SetLocalScale({Scale * 0.6f, Scale * 0.6f, 1});
  engine::TweenHandle grow = engine::Tweens::Scale(transform(), Scale, kAppearSeconds).SetEase(engine::Ease::OutBack);
  if (onAppeared) grow.OnComplete(std::move(onAppeared));
}

void Game2GridLetter::DisappearImme() {
  GridLetter::DisappearImme();
  engine::Tweens::Kill(&transform());
  if (canvasGroup) engine::Tweens::Kill(canvasGroup.Get());
  gameObject().SetActive(false);
}

// The clip name only selects between hiding at once and the tweened blast; any non-empty name
// gives the same blast, from Scale to 1.3 times Scale in 0.35 s.
void Game2GridLetter::Disappear(const std::string& clip, std::function<void()> onDone) {
  SetTouchEnabled(false);
  if (clip.empty()) {
    DisappearImme();
    if (onDone) onDone();
    return;
  }
  // The blast: the tile flushes red, swells and fades out, then the letter is gone.
  GridLetter::DisappearImme();
  if (engine::Image* bg = background.Get()) bg->SetColor(UiPalette::Get().Color("red_top"));
  engine::Tweens::Kill(&transform());
  engine::Tweens::Scale(transform(), Scale * 1.3f, kBlastSeconds);
  engine::Ref<Game2GridLetter> self(this);
  auto done = [self, onDone] {
    if (Game2GridLetter* l = self.Get()) l->gameObject().SetActive(false);
    if (onDone) onDone();
  };
  // Without a canvas group nothing can fade, so a delayed call of equal length keeps the timing of
  // onDone.
  if (engine::CanvasGroup* group = canvasGroup.Get()) engine::Tweens::Fade(*group, 0, kBlastSeconds).OnComplete(done);
  else engine::Tweens::DelayedCall(this, kBlastSeconds, done);
}

void Game2GridLetter::SetTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (engine::Image* bg = background.Get()) bg->SetRaycastTarget(on);
}

void Game2GridLetter::VisitFields(engine::Fields& f) {
  f.Value("bound", bound);
  f.Value("background", background);
  f.Value("txtLetter", txtLetter);
  f.Value("canvasGroup", canvasGroup);
  f.Value("eventTrigger", eventTrigger);
  f.Value("OverlayParent", OverlayParent);
}
