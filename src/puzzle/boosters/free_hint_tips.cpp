/*
 * Switches the clip player above a button between the tip's disappear, appear and idle clips.
 * Hiding stops the running clip before it plays the disappear clip. Showing activates the object
 * named "tips", plays the appear clip and leaves it to the wait callback to start the idle clip.
 */
#include "puzzle/boosters/free_hint_tips.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "foundation/core/wait_anim_finish.h"

namespace {

engine::Animation* AnimationOf(engine::Button* button) {
  if (!button || !button->gameObject().ActiveInHierarchy()) return nullptr;
  return button->gameObject().GetComponentInParent<engine::Animation>();
}

}  // namespace

void HideFreeHintTips(engine::Button* button) {
  engine::Animation* anim = AnimationOf(button);
  if (!anim) return;
  anim->Stop();
  anim->Play("game_dialog_hintVideo_tips_disappear");
}

void ShowFreeHintTips(engine::Button* button, engine::Component* host) {
  if (!button || !button->gameObject().ActiveInHierarchy()) return;
  if (engine::GameObject* holder = button->gameObject().Parent())
    if (engine::GameObject* tips = holder->FindChild("tips")) tips->SetActive(true);
  engine::Animation* anim = AnimationOf(button);
  if (!anim) return;
  anim->Play("game_dialog_hintVideo_tips_appear");
  // The callback runs later, so it holds a Ref and plays nothing once the clip player is gone.
  engine::Ref<engine::Animation> ref(anim);
  KivSDK::WaitAnimFinish(anim, "game_dialog_hintVideo_tips_appear", [ref] {
    if (engine::Animation* a = ref.Get()) a->Play("game_dialog_hintVideo_idle");
  }, host);
}
