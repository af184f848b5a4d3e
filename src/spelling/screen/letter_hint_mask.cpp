/*
 * Shows or hides a hinted letter over a slot. UpdateLetter stores the letter and then either
 * applies the look at once or fades to it, with "*" standing for hidden. The single handle fade_
 * is shared by both fade directions, so starting one stops the other.
 */
#include "spelling/screen/letter_hint_mask.h"

#include <algorithm>
#include <cctype>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

void LetterHintMask::SetScale(float s) {
  scale_ = s;
  transform().SetLocalScale({s, s, s});
}

void LetterHintMask::UpdateLetter(const std::string& letter, bool init) {
  SetLetterScale();
  // Stored before the steps below, since IsHide reads it to choose the background, the text and
  // the fade direction.
  letterContent_ = letter;
  if (txtLetter) txtLetter->gameObject().SetActive(letterType == ELetterType::Text);
  if (imgLetter) imgLetter->gameObject().SetActive(letterType == ELetterType::Image);
  if (background) background->SetEnabled(!IsHide());
  if (init) ImmeSyncLetter();
  else FadeSyncLetter();
}

void LetterHintMask::SetLetterScale() {
  const engine::Vector3 s{kLetterScale, kLetterScale, kLetterScale};
  if (txtLetter) txtLetter->transform().SetLocalScale(s);
  if (imgLetter) imgLetter->transform().SetLocalScale(s);
}

void LetterHintMask::ImmeSyncLetter() {
  // A fade still running would overwrite the alpha set on the next line.
  fade_.Kill();
  if (canvasGroup) canvasGroup->SetAlpha(IsHide() ? 0 : Alpha);
  SetLetter();
}

void LetterHintMask::FadeSyncLetter() {
  // Hiding keeps the old letter drawn while it fades out.
  if (IsHide()) return FadeOut(0);
  // The text is set before fading in: going from "*" to "a" writes "A" first and then raises the
  // opacity to Alpha, 0.5 by default, in 0.15 s.
  SetLetter();
  FadeIn(0);
}

void LetterHintMask::SetLetter() {
  std::string upper = letterContent_;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (letterType == ELetterType::Text && txtLetter) txtLetter->SetText(IsHide() ? std::string() : upper);
  // The image form shows the letter's sprite; the screen's masks draw text.
}

void LetterHintMask::FadeIn(float delay) {
  fade_.Kill();
  if (!canvasGroup) return;
  fade_ = engine::Tweens::Fade(*canvasGroup, Alpha, kFadeInSeconds).SetDelay(delay);
  fade_.OnComplete([this] { fade_ = {}; });
}

void LetterHintMask::FadeOut(float delay) {
  // Killed even without a canvas group, so an earlier fade-in cannot go on and bring the letter
  // back.
  fade_.Kill();
  if (!canvasGroup) return;
  fade_ = engine::Tweens::Fade(*canvasGroup, 0, kFadeOutSeconds).SetDelay(delay);
  fade_.OnComplete([this] { fade_ = {}; });
}

void LetterHintMask::VisitFields(engine::Fields& f) {
  f.Value("Alpha", Alpha);
  f.Value("canvasGroup", canvasGroup);
  f.Value("txtLetter", txtLetter);
  f.Value("imgLetter", imgLetter);
  f.Value("background", background);
  f.Value("bound", bound);
  f.Value("letterType", letterType);
}
