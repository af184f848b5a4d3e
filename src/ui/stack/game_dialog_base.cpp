/*
 * Carries a dialog from set-up through showing and hiding to destruction. EnsureCreated attaches
 * the raycaster, canvas and view and looks up the clips, so it has to run before a show or hide
 * can find clip lengths. Show and hide start a clip, wait through After, then update displayStatus
 * (1 shown, 2 hidden), call the hook and finally the caller's callback. After drops its work once
 * the dialog is gone, so a callback may never come.
 */
#include "ui/stack/game_dialog_base.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "foundation/core/component_extensions.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

int VGameDialogBase::SortingOrder() const { return canvas ? canvas->SortingOrder() : 0; }

void VGameDialogBase::OnSetTouchEnabled(bool enabled, const std::string& reason) {
  engine::GraphicRaycaster* r = raycaster.Get();
  if (!r) return;
  if (enabled && isClosing) return;  // a closing dialog never takes input again
  r->SetEnabled(enabled);
}

bool VGameDialogBase::GetTouchEnabled() const { return raycaster && raycaster->Enabled(); }

void VGameDialogBase::PlayPopSound() {
  if (view && !view->CloseSound().empty()) PlaySound(view->CloseSound(), 1);
}

void VGameDialogBase::PlayPushSound() {
  if (view && !view->OpenSound().empty()) PlaySound(view->OpenSound(), 1);
}

// Ignored while closing, so the key cannot start a second close.
void VGameDialogBase::OnBackKey() {
  if (!isClosing) OnClose();
}

void VGameDialogBase::ShowWithAnimation(std::function<void()> callback, const std::string& clipName) {
  gameObject().SetActive(true);
  UpdateBanner();
  DialogViewBase* v = view.Get();
  if (v && !clipName.empty()) {
    // Any positive length selects the animated branch below. The wait is the larger value: if
    // PlayAnimation reports 0.4 the dialog waits 0.4 seconds, if it reports 0 it waits 0.1. The
    // override stays on the view for later shows.
    v->SetOpenAnimLength(0.1f);
    v->SetOpenAnimName(clipName);
  }
  // The status changes before the hook and the callback, so both already see the dialog as shown.
  auto shown = [this, callback = std::move(callback)] {
    displayStatus = 1;
    OnAppearFinished();
    if (callback) callback();
  };
  if (v && v->OpenAnimLength() > 0) {
    float played = PlayAnimation(v->OpenAnimName());
    ProcExtraAnims(DialogViewBase::OPEN_ANIMATION_KEY_WORD);
    After(std::max(played, v->OpenAnimLength()), std::move(shown));
  } else {
    // No open length: the callback runs before ShowWithAnimation returns, so callers must not
    // count on a delay.
    shown();
  }
}

void VGameDialogBase::HideWithAnimation(std::function<void()> callback, bool destroy) {
  UpdateBanner();
  // Captures by value because it can run long after this call has returned. Without destroy the
  // object is kept, which allows another show.
  auto end = [this, destroy] {
    if (destroy) engine::Destroy(&gameObject());
  };
  // Already hidden, for example by an earlier hide that kept the object: no clip plays, but the
  // hook, the callback and any destruction still happen, at once.
  if (displayStatus == 2) {
    OnDisappearFinished();
    if (callback) callback();
    end();
    return;
  }
  DialogViewBase* v = view.Get();
  if (v && v->CloseAnimLength() > 0) {
    float played = PlayAnimation(v->CloseAnimName());
    After(std::max(played, v->CloseAnimLength()), [this, callback = std::move(callback), end] {
      displayStatus = 2;
      OnDisappearFinished();
      if (callback) callback();
      end();
    });
    return;
  }
  // No close length: the hide counts as done now; only the destruction waits for a close clip.
  OnDisappearFinished();
  float played = v ? PlayAnimation(v->CloseAnimName()) : 0;
  // In this branch the hook above runs before the status becomes 2; in the timed branch it runs
  // after.
  displayStatus = 2;
  if (callback) callback();
  if (destroy) After(std::max(played, v ? v->CloseAnimLength() : 0.f), end);
}

// Looks for the word anywhere in the clip name, unlike InitAnimation, which tests endings:
// "panel_open_2" counts here but not there. Each player starts its first match only.
void VGameDialogBase::ProcExtraAnims(std::string_view word) {
  if (!view) return;
  for (const engine::Ref<engine::Animation>& extra : view->ExtraAnims()) {
    engine::Animation* player = extra.Get();
    if (!player) continue;
    for (const engine::AnimationClip& clip : player->Clips())
      if (clip.name.find(word) != std::string::npos) {
        player->Play(clip.name);
        break;
      }
  }
}

void VGameDialogBase::SetSortingOrder(int order) {
  engine::Canvas* c = canvas.Get();
  // An unchanged order returns early and so skips the refresh below, which has to run after the
  // canvas holds its new order.
  if (!c || c->SortingOrder() == order) return;
  c->SetOverrideSorting(true);
  c->SetSortingOrder(order);
  UIOrder::RefreshUIOrder(transform());
}

void VGameDialogBase::SetSortingLayer(const std::string& layer) {
  if (engine::Canvas* c = canvas.Get()) {
    c->SetOverrideSorting(true);
    c->SetSortingLayerName(layer);
  }
}

std::string VGameDialogBase::OpenAnimationName() const { return view ? view->OpenAnimName() : std::string(); }
std::string VGameDialogBase::CloseAnimationName() const { return view ? view->CloseAnimName() : std::string(); }

// The flag changes before the hook, so an override of OnLoseTop already reads the new state;
// BecomeTop does the same.
void VGameDialogBase::LoseTop(VGameDialogBase* newTop) {
  isTopping = false;
  OnLoseTop(newTop);
}

void VGameDialogBase::BecomeTop(VGameDialogBase* oldTop) {
  isTopping = true;
  OnBecomeTop(oldTop);
}

void VGameDialogBase::PlaySound(const std::string& name, float volume) { VAudioManager::TryPlaySound(name); }

void VGameDialogBase::UpdateBanner() { VEventManager::GlobalSend(GameEvents::UpdateBannerState::Create()); }

// Closing goes through the manager's PopDialog rather than hiding directly; without a manager
// nothing happens.
void VGameDialogBase::CloseDialog() {
  if (VUIManager* manager = VUIManager::Instance()) manager->PopDialog(this, nullptr);
}

void VGameDialogBase::EnsureCreated() {
  if (created) return;
  // Set before the work, so a nested call during set-up returns at once and components are not
  // added twice.
  created = true;
  engine::GameObject& object = gameObject();
  raycaster = object.GetComponent<engine::GraphicRaycaster>();
  if (!raycaster) raycaster = object.AddComponent<engine::GraphicRaycaster>();
  canvas = object.GetComponent<engine::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::Canvas>();
  DialogViewBase* found = object.GetComponent<DialogViewBase>();
  if (!found) found = object.AddComponent<DialogViewBase>();
  view = found;
  // A dialog that is also a view controller receives the view before the clips are looked up.
  if (auto* controller = dynamic_cast<IViewController*>(this)) controller->SetView(found);
  if (DialogViewBase* v = view.Get()) v->InitAnimation();
}

void VGameDialogBase::VisitFields(engine::Fields& fields) { fields.Value("closeByMask", _CloseByMask); }

// The work passed in by show and hide captures a raw this, so the reference has to be checked
// before done() runs. If the dialog has gone in the meantime, done is dropped without a call.
void VGameDialogBase::After(float seconds, std::function<void()> done) {
  engine::Ref<VGameDialogBase> self(this);
  ComponentUtilExt::Delay(this, seconds, [self, done = std::move(done)] {
    if (VGameDialogBase* d = self.Get(); d && !d->IsGone()) done();
  });
}

// Both are tested because HideWithAnimation destroys the game object, not this component.
bool VGameDialogBase::IsGone() const { return IsDestroying() || gameObject().IsDestroying(); }
