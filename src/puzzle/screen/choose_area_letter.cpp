/*
 * Runs one letter disc from set-up through linking to its return to the pool. Init and InitInGame2
 * shrink the object to nothing, store the target scale, set the letter and start Display, which
 * grows it over 0.25 s. Linking changes the disc's override sprite through a tween that unlinking
 * has to stop, while greying and masking work on colours and a separate mask image. Delayed
 * callbacks hold a handle to the letter, since it may be gone when they run.
 */
#include "puzzle/screen/choose_area_letter.h"

#include <cmath>
#include <numbers>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/core/component_util_ext.h"
#include "puzzle/model/word_text.h"
#include "puzzle/screen/letter_sprites.h"
#include "puzzle/screen/letter_wheel.h"

void ChooseAreaLetter::VisitFields(engine::Fields& f) {
  f.Value("imgLetter", imgLetter);
  f.Value("imgCircle", imgCircle);
  f.Value("bound", bound);
  f.Value("txtLetter", txtLetter);
  f.Value("letterType", letterType);
  f.Value("sprCircleOtherBg", sprCircleOtherBg);
  f.Value("displayCurve", displayCurve.keys);
  f.Value("eventTrigger", eventTrigger);
  f.Value("mask", mask);
  f.Value("maskSprite", maskSprite);
  f.Value("maskGreySprite", maskGreySprite);
  f.Value("textColor", textColor);
  f.Value("textGreyColor", textGreyColor);
  f.Value("bgColor", bgColor);
}

engine::RectTransform* ChooseAreaLetter::trans() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

// May return null when the template lacks the graphic for its letter type, so callers have to
// check.
engine::Graphic* ChooseAreaLetter::LetterGraphic() const {
  if (letterType == ELetterType::Text) return txtLetter.Get();
  return imgLetter.Get();
}

// Both cases are kept: for "a" the face shows "A", while Content() gives "a".
void ChooseAreaLetter::SetContent(const std::string& letter) {
  _content = puzzle::ToUpperAscii(letter);
  _contentOutside = puzzle::ToLowerAscii(letter);
}

void ChooseAreaLetter::Init(const std::string& letter, engine::Color, float scale, float radius, int idx, int total,
                            float angleOffset) {
  anim = gameObject().GetComponent<engine::Animation>();
  // Half of one slot's share of the circle: with 6 letters a slot spans 60 degrees, so this is 30
  // to either side.
  angleRange = 180.f / static_cast<float>(total);
  if (engine::RectTransform* r = trans()) r->SetAnchoredPosition(WheelSlotPosition(idx, total, radius, angleOffset));
  _scale = scale;
  // Zero scale keeps the letter unseen until Display takes its first step.
  transform().SetLocalScale({0, 0, 0});
  display_ = StartRoutine(Display(0.25f).Named("ChooseAreaLetter.Display"));
  SetContent(letter);
  linked = false;
  SetTouchEnabled(false);
  SetLetter();
  ScaleSpecialLetter();
  if (imgCircle) imgCircle->gameObject().SetActive(true);
}

void ChooseAreaLetter::InitInGame2(const std::string& letter, float scale, int index, float) {
  anim = gameObject().GetComponent<engine::Animation>();
  Index = index;
  _scale = scale;
  transform().SetLocalScale({0, 0, 0});
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  SetContent(letter);
  SetLetter();
  ScaleSpecialLetter();
  if (imgCircle) imgCircle->gameObject().SetActive(true);
  // The caller has to set InGame2 between the fetch and this call. OnFetch clears it, and a letter
  // set up with it false would get no touches.
  SetTouchEnabled(InGame2);
  display_ = StartRoutine(Display(0.25f).Named("ChooseAreaLetter.Display"));
}

engine::Routine ChooseAreaLetter::Display(float playTime) {
  float t = 0;
  while (t < playTime) {
    const float s = displayCurve.Evaluate(t / playTime) * _scale;
    transform().SetLocalScale({s, s, s});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  // The loop ends before the curve is read at its end, so the exact scale is set here.
  transform().SetLocalScale({_scale, _scale, _scale});
}

void ChooseAreaLetter::SetLetter() {
  if (txtLetter) {
    txtLetter->gameObject().SetActive(letterType == ELetterType::Text);
    txtLetter->SetText(_content);
  }
  if (imgLetter) {
    imgLetter->gameObject().SetActive(letterType == ELetterType::Image);
    if (letterType == ELetterType::Image) {
      // The sprite is looked up by the upper-case form; the native size set next also replaces an
      // earlier size, so ScaleSpecialLetter has to follow this method.
      imgLetter->SetSprite(GetLetterSprite(_content, true));
      imgLetter->SetNativeSize();
    }
  }
}

void ChooseAreaLetter::ScaleSpecialLetter() {
  // The comparison uses the lower-case copy, so "W" and "w" are both drawn at 0.9 of their size.
  if (_contentOutside != "w") return;
  if (engine::Graphic* g = LetterGraphic())
    if (engine::RectTransform* r = g->GetRectTransform()) r->SetSizeDelta(r->SizeDelta() * 0.9f);
}

void ChooseAreaLetter::SetTouchEnabled(bool on) {
  if (!eventTrigger) return;
  if (auto* g = eventTrigger->gameObject().GetComponent<engine::Graphic>()) g->SetRaycastTarget(on);
}

void ChooseAreaLetter::LinkLetter() {
  linked = true;
  // A tween left from an earlier link would otherwise run beside the new one on the same disc.
  _switchAnim.Kill();
  if (!imgCircle) return;
  engine::Image& circle = *imgCircle.Get();
  // Without a path the override is null, the same value DisLinkLetterImme sets, so the plain disc
  // stays.
  std::shared_ptr<engine::Sprite> linkedDisc =
      sprCircleOtherBg.empty() ? nullptr : engine::Sprites::Get().Load(sprCircleOtherBg);
  engine::Sequence seq = engine::Tweens::CreateSequence(this);
  engine::Ref<engine::Image> circleRef(&circle);
  seq.AppendCallback([circleRef, linkedDisc] {
    if (engine::Image* c = circleRef.Get()) c->SetOverrideSprite(linkedDisc);
  });
  seq.Append(engine::Tweens::Fade(circle, 1, 0.1f));
  _switchAnim = seq;
}

void ChooseAreaLetter::DisLinkLetter(bool playAnim) {
  // Linked() turns false at once in both cases; with playAnim only the disc's change back waits,
  // for 0.15 s.
  linked = false;
  if (!playAnim) {
    DisLinkLetterImme();
    return;
  }
  engine::Ref<ChooseAreaLetter> self(this);
  ComponentUtilExt::Delay(this, 0.15f, [self] {
    if (ChooseAreaLetter* l = self.Get()) l->DisLinkLetterImme();
  });
}

void ChooseAreaLetter::DisLinkLetterImme() {
  // The tween has to be killed first, or its callback could still put the linked disc back after
  // the reset.
  _switchAnim.Kill();
  if (imgCircle) imgCircle->SetOverrideSprite(nullptr);
}

// Copies position and half angle into a temporary WheelLetter, so the sector rule itself stays in
// one place. It relies on angleRange, which Init sets and InitInGame2 does not.
bool ChooseAreaLetter::InSection(bool first, engine::Vector2 p) const {
  WheelLetter l;
  l.pos = trans() ? trans()->AnchoredPosition() : engine::Vector2{};
  l.angleRange = angleRange;
  return l.InSection(first, p);
}

void ChooseAreaLetter::AppearImme() {
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  transform().SetLocalEulerAngles({0, 0, 0});
  transform().SetLocalScale({_scale, _scale, _scale});
  gameObject().SetActive(true);
}

void ChooseAreaLetter::Appear(std::function<void()> callback) {
  AppearImme();
  // With a callback the touch state is left as it is; only the call without one enables touch
  // here, before the clip has ended.
  if (!callback) SetTouchEnabled(true);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), "letter_choose_chuxian", std::move(callback));
}

void ChooseAreaLetter::DisappearImme() {
  SetTouchEnabled(false);
  gameObject().SetActive(false);
}

void ChooseAreaLetter::Disappear(const std::string& clip) {
  // Touch goes off before the clip starts, so a letter on its way out cannot be picked. The object
  // itself stays active until the clip ends, or the clip could not be seen.
  SetTouchEnabled(false);
  if (clip.empty()) {
    DisappearImme();
    return;
  }
  engine::Ref<ChooseAreaLetter> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), clip, [self] {
    if (ChooseAreaLetter* l = self.Get()) l->DisappearImme();
  });
}

engine::Routine ChooseAreaLetter::Swing() {
  engine::Ref<ChooseAreaLetter> self(this);
  if (!self || IsDestroying()) {
    engine::Log::Error("this object already be destroy");
    co_return;
  }
  engine::Animation* a = anim.Get();
  if (!a) co_return;
  a->Stop();
  a->Play("letter_choose_tishi");
  const engine::AnimationClip* clip = a->GetClip("letter_choose_tishi");
  // Waiting for the clip's length lets an awaiting caller go on when the swing is over; a missing
  // clip waits 0 seconds.
  co_await engine::WaitSeconds{clip ? clip->length : 0.0};
}

bool ChooseAreaLetter::IsAppear() const { return gameObject().ActiveSelf(); }

void ChooseAreaLetter::ResetToNormal() {
  if (imgCircle) imgCircle->SetColor(engine::Color::White());
  if (txtLetter) txtLetter->SetColor(textColor);
  if (mask) mask->gameObject().SetActive(false);
}

void ChooseAreaLetter::ActiveMask() {
  // SetGrey may have changed these two colours, so they are put back before the normal mask is
  // laid over the disc.
  if (imgCircle) imgCircle->SetColor(engine::Color::White());
  if (txtLetter) txtLetter->SetColor(textColor);
  if (!mask) return;
  mask->gameObject().SetActive(true);
  mask->SetSprite(engine::Sprites::Get().Load(maskSprite));
}

void ChooseAreaLetter::SetGrey() {
  if (imgCircle) imgCircle->SetColor(bgColor);
  if (txtLetter) txtLetter->SetColor(textGreyColor);
  // Only a letter with the ChooseDecor bit gets the grey mask; for others the mask keeps its
  // current state.
  if (mask && IsDecor()) {
    mask->gameObject().SetActive(true);
    mask->SetSprite(engine::Sprites::Get().Load(maskGreySprite));
  }
}

void ChooseAreaLetter::OnFetch() {
  InGame2 = false;
  transform().SetLocalEulerAngles({0, 0, 0});
  ResetToNormal();
  SetTouchEnabled(true);
  // Drops the handlers of the letter's former use, which would otherwise answer touches for its
  // new one.
  if (eventTrigger) eventTrigger->Clear();
  OverlayObjects.clear();
  OverlayStatus = None;
}

void ChooseAreaLetter::OnRecycle() {
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  OverlayObjects.clear();
  OverlayStatus = None;
}

std::string ChooseAreaLetter::ToString() const {
  // Indexed by the status value itself. Values without a name here, such as the combination 3, are
  // printed as numbers: "A 3 True", while 8 gives "A Blasted True".
  static const char* const kNames[] = {"None", "Butterfly", "Decor", "", "ChooseDecor", "", "", "", "Blasted"};
  const char* status = OverlayStatus >= 0 && OverlayStatus <= 8 ? kNames[OverlayStatus] : "";
  return _content + " " + (*status ? status : std::to_string(OverlayStatus)) + " " +
         (gameObject().ActiveSelf() ? "True" : "False");
}
