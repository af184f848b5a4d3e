/*
 * Small parts a tutorial guide is built from. The mask decides for each touch whether to catch it
 * or let it through, the hand appears after a wait without interruption, the target button reports
 * its click as an intro trigger event, and the arrow swaps its sprite. They share no state; each
 * works from its own fields, and the registration at the end makes them, and the highlight
 * components, known by name.
 */
#include "ui/intro/intro_widgets.h"

#include "engine/anim/animation.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/intro_events.h"
#include "ui/intro/intro_highlight.h"
#include "ui/intro/intro_scene_highlight.h"

// --- VIntroMask ------------------------------------------------------------------------------------

void VIntroMask::VisitFields(engine::Fields& fields) {
  fields.Value("IsBlockTouch", IsBlockTouch);
  fields.Value("maxArrayCount", maxArrayCount);
}

void VIntroMask::OnCreated() { _cachedCanvas = gameObject().GetComponentInParent<engine::Canvas>(); }

void VIntroMask::PassTouchesOn(std::vector<engine::RectTransform*> areas) {
  // Replaces the former areas and skips nulls. The areas are held by handle, so one destroyed
  // later simply stops letting touches through.
  passThrough.clear();
  for (engine::RectTransform* area : areas)
    if (area) passThrough.emplace_back(area);
}

// True means the mask catches the touch, false that it passes to what lies below. The pass-through
// areas are tested first, then the touchable rectangles; a touch in neither is caught.
bool VIntroMask::IsRaycastLocationValid(engine::Vector2 screen, const engine::Camera*) {
  if (!IsBlockTouch) return false;
  for (const engine::Ref<engine::RectTransform>& ref : passThrough) {
    engine::RectTransform* area = ref.Get();
    // An inactive area opens no hole. Each area is tested against its own canvas, which need not
    // be the mask's.
    engine::Canvas* canvas = area && area->gameObject().ActiveInHierarchy()
                                 ? area->gameObject().GetComponentInParent<engine::Canvas>()
                                 : nullptr;
    if (canvas && canvas->RectangleContainsScreenPoint(*area, screen)) return false;
  }
  // Without rectangles there is nothing left to let the touch through.
  if (touchableRects.empty()) return true;
  engine::Canvas* canvas = _cachedCanvas.Get();
  auto* rect = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  engine::Vector2 local;
  // The rectangles are in the local space of the mask's canvas, so the screen point is converted
  // first. If that fails, the touch stays blocked.
  if (!rect || !canvas->ScreenPointToLocalPointInRectangle(*rect, screen, local)) return true;
  for (const engine::Rect& r : touchableRects)
    if (r.Contains(local)) return false;
  return true;
}

// --- VIntroHand ------------------------------------------------------------------------------------

void VIntroHand::VisitFields(engine::Fields& fields) {
  fields.Value("Target", Target);
  fields.Value("TargetAnimation", TargetAnimation);
  fields.Value("Duration", Duration);
  fields.Value("Unlock", Unlock);
}

void VIntroHand::OnStart() {
  if (!Target) Target = &gameObject();
  leftTime = Duration;
}

void VIntroHand::OnUpdate() {
  // A negative leftTime means the wait has already run out; Interruppt starts it anew.
  if (!Unlock || pause || leftTime < 0) return;
  leftTime -= engine::Time::DeltaTime();
  engine::GameObject* target = Target.Get();
  // Only a hidden target is shown, so an animation already running on a visible one is not started
  // again.
  if (leftTime <= 0 && target && !target->ActiveSelf()) {
    target->SetActive(true);
    if (engine::Animation* anim = TargetAnimation.Get()) anim->Play();
  }
}

// Hides the hand and starts the full wait again. With a Duration of 3, the hand returns after 3
// more seconds of unpaused updates.
void VIntroHand::Interruppt() {
  if (engine::GameObject* target = Target.Get()) target->SetActive(false);
  if (engine::Animation* anim = TargetAnimation.Get()) anim->Stop();
  leftTime = Duration;
}

// The flag keeps OnUpdate from counting, so the hand stays hidden while it is set.
void VIntroHand::Pause() {
  pause = true;
  Interruppt();
}

// --- VIntroTargetButton ----------------------------------------------------------------------------

void VIntroTargetButton::VisitFields(engine::Fields& fields) {
  fields.Value("BindIntroStep", BindIntroStep);
}

void VIntroTargetButton::OnStart() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("[VIntroTargetButton]cant find button:" + BindIntroStep);
    return;
  }
  engine::Ref<VIntroTargetButton> self(this);
  // The step id and the event manager are looked up at the click, so a step bound after start is
  // the one sent. If either object is gone, the click sends nothing.
  button->AddClickListener([self] {
    VIntroTargetButton* me = self.Get();
    VEventManager* bus = VEventManager::Instance();
    if (me && bus)
      bus->Send(VIntroEvents::TriggerIntroEvent::Create(IntroTrigger::ClickTargetButton, me->BindIntroStep));
  });
}

// --- IntroArrowImage -------------------------------------------------------------------------------

void IntroArrowImage::VisitFields(engine::Fields& fields) {
  fields.Value("Arrow", Arrow);
  fields.Value("Images", Images);
  fields.Value("ImageType", ImageType);
}

void IntroArrowImage::Set(ArrowImage img) {
  engine::Image* arrow = Arrow.Get();
  // The enum value is the index into Images, so the sprites must be listed in the enum's order. A
  // value beyond the list leaves the current sprite.
  const auto i = static_cast<size_t>(img);
  if (arrow && i < Images.size()) arrow->SetSprite(Images[i]);
}

// Scene files refer to the components by these strings, so changing one breaks the files that use
// it.
void RegisterIntroComponents() {
  using R = engine::ComponentRegistry;
  R::Register<VIntroHighlight>("VIntroHighlight");
  R::Register<VIntroVisible>("VIntroVisible");
  R::Register<VIntroSceneHighlight>("VIntroSceneHighlight");
  R::Register<VIntroMask>("VIntroMask");
  R::Register<VIntroHand>("VIntroHand");
  R::Register<VIntroTargetButton>("VIntroTargetButton");
  R::Register<IntroArrowImage>("IntroArrowImage");
}
