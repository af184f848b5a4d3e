// LetterHintMask: the mask laid over one slot of the spelled word. It shows nothing (its letter is
// "*") or a hinted letter at reduced opacity over an empty slot, and fades between the two. Pooled
// under the kind LetterHintMask.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/core/reusable_object_manager.h"

enum class ELetterType { Text = 0, Image = 1 };

class LetterHintMask : public engine::Component, public IReusable {
 public:
  static constexpr float kFadeOutSeconds = 0.1f;
  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr float kLetterScale = 0.87f;

  float Alpha = 0.5f;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> txtLetter;
  engine::Ref<engine::Image> imgLetter;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::RectTransform> bound;
  ELetterType letterType = ELetterType::Text;
  int Index = 0;

  // Letter
  const std::string& LetterContent() const { return letterContent_; }
  bool IsHide() const { return letterContent_ == "*"; }
  // With `init` the new look applies at once; else it fades.
  void UpdateLetter(const std::string& letter, bool init);
  void UpdateLetter(char letter, bool init) { UpdateLetter(std::string(1, letter), init); }

  // Fades
  void FadeIn(float delay);
  void FadeOut(float delay);
  bool Fading() const { return fade_.IsActive(); }
  float Opacity() const { return canvasGroup ? canvasGroup->Alpha() : 0; }

  // Layout
  void SetScale(float s);
  float GetScale() const { return scale_; }
  engine::RectTransform* Rect() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

  void OnRecycle() override {}
  void OnFetch() override {}
  void VisitFields(engine::Fields& fields) override;

 private:
  void SetLetterScale();
  void ImmeSyncLetter();
  void FadeSyncLetter();
  void SetLetter();

  std::string letterContent_ = "*";
  float scale_ = 1;
  engine::TweenHandle fade_;
};
