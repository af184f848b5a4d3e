/*
 * Runs the title screen from its first sound to the switch to the level map. The Play button and a
 * social sign-in both end in PopThenSwitchToMap, which pops the dialog and passes the map switch
 * along as the callback. The closing itself is a routine that plays the click animation, scales
 * the cover up from the Play icon, destroys the dialog and only then runs its callback. Listeners
 * and the routine hold a Ref and look the dialog up again, because it can be gone by the time they
 * run.
 */
#include "ui/common/main_dialog.h"

#include "engine/anim/particle_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/message_dialog.h"
#include "ui/common/waiting_dialog.h"
#include "ui/stack/ui_manager.h"

void MainView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("btnPlay", btnPlay);
  fields.Value("mask", mask);
  fields.Value("imgPlay", imgPlay);
  fields.Value("time", time);
  fields.Value("onPlayClickAnim", onPlayClickAnim);
}

namespace {

// Without a user record the player counts as level 1.
int PlayerLevel() {
  UserData* record = VUserDataLogic::Context().record;
  return record ? record->Level() : 1;
}

// The dialog shows, moves and scales this parent rather than the mask itself. Null when the view,
// the mask or the parent is missing.
engine::GameObject* MaskParent(MainView* v) {
  return v && v->mask ? v->mask->gameObject().Parent() : nullptr;
}

void SendSwitchToMap() {
  VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(PlayerLevel(), false, MainDialog::kAssetName));
}

}  // namespace

void MainDialog::Init() {
  VAudioManager::TryPlaySound("scene_change");
  MainView* v = View();
  if (engine::GameObject* parent = MaskParent(v)) parent->SetActive(false);
  engine::Ref<MainDialog> self(this);
  if (v && v->btnPlay) v->btnPlay->AddClickListener([self] {
    if (MainDialog* d = self.Get()) d->Play();
  });
  // Shared by both sign-in events: a DEVICE credential leaves the player on the title, and any
  // other type goes on to the map.
  auto signedIn = [self](KivSDK::CredentialType type) {
    MainDialog* d = self.Get();
    if (d && type != KivSDK::CredentialType::DEVICE) d->OnAutoLogin();
  };
  GetEventComp()->Listen<GameEvents::LoginFinished>(
      [signedIn](GameEvents::LoginFinished& e) { signedIn(e.credentialType); });
  GetEventComp()->Listen<GameEvents::BindSocialFinished>(
      [signedIn](GameEvents::BindSocialFinished& e) { signedIn(e.credentialType); });
  VUIManager::IgnoreIPhoneXOffset(Canvas());
}

void MainDialog::OnAppearFinished() {
  VGameDialogBase::OnAppearFinished();
  // From the second start on, the title asks for notification permission.
  if (PrefsDefine::GameLoadingCounter.Value() > 1)
    VEventManager::Instance()->Send(NotificationEvents::TryToRequestNotificationAuthorization::Create(std::nullopt, false));
}

void MainDialog::Play() {
  MainView* v = View();
  if (v && v->btnPlay) {
    // The button is disabled on the first press, so a second press during the closing returns here
    // and does not pop the dialog again.
    if (!v->btnPlay->Interactable()) return;
    v->btnPlay->SetInteractable(false);
  }
  PopThenSwitchToMap();
}

void MainDialog::PopThenSwitchToMap() { VUIManager::Instance()->PopDialog(this, SendSwitchToMap); }

void MainDialog::OnAutoLogin() {
  // On the desktop every chapter's map ships with the game and the title sits over no loaded map, so
  // the map switch behind the curtain loads the chapter itself.
  VMainWaitingDialog::HideWaiting(true);
  PopThenSwitchToMap();
}

void MainDialog::OnBackKey() { VCommonMessageDialog::QuitGame(); }

// The destroy flag is ignored, since the routine destroys the object itself at its end.
void MainDialog::HideWithAnimation(std::function<void()> callback, bool) {
  StartRoutine(CloseRoutine(engine::Ref<MainDialog>(this), std::move(callback)).Named("TitleClose"));
}

engine::Routine MainDialog::CloseRoutine(engine::Ref<MainDialog> self, std::function<void()> callback) {
  MainDialog* d = self.Get();
  MainView* v = d ? d->View() : nullptr;
  if (!v) co_return;
  if (engine::Animation* anim = v->onPlayClickAnim.Get()) {
    anim->gameObject().SetActive(true);
    co_await ComponentUtilExt::PlayObjectAnimationCo(d, &anim->gameObject(), anim->DefaultClip());
    // The wait may have outlived the dialog, so both raw pointers are fetched again before they
    // are used.
    if (!(d = self.Get()) || !(v = d->View())) co_return;
  }
  for (engine::ParticleSystem* particles : d->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Stop();
    particles->gameObject().SetActive(false);
  }
  if (engine::GameObject* parent = MaskParent(v)) {
    parent->SetActive(true);
    // Scaling starts from the Play icon's position; without the icon the cover stays where the
    // resource put it.
    if (v->imgPlay) parent->transform().SetPosition(v->imgPlay->transform().Position());
    auto* maskRect = dynamic_cast<engine::RectTransform*>(&v->mask->transform());
    float maskHeight = maskRect ? maskRect->Size().y : 0;
    // The height is a divisor below, so a cover without a measurable height skips the growth and
    // its wait.
    if (maskHeight > 0) {
      // With a canvas 1280 high and a mask 640 high the factor is 1280 / 640 * 2.5 = 5.
      float factor = VUIManager::Instance()->GetCanvasSize().y / maskHeight * kHoleGrowth;
      engine::Tweens::Scale(parent->transform(), factor, v->time);
      // The wait lasts as long as the tween, which keeps the dialog alive until the hole has
      // finished growing.
      co_await engine::WaitSeconds{v->time};
      if (!(d = self.Get())) co_return;
    }
  }
  d->OnDisappearFinished();
  engine::Destroy(&d->gameObject());
  // The callback belongs to the routine's own parameters, not to the dialog, so it can still be
  // called after Destroy.
  if (callback) callback();
}
