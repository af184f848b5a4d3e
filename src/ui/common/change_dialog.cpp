/*
 * Shows and hides the scene-change curtain, keeping the current one in CommonUiState so that the
 * static methods can find it. Show fades the music out, pushes the dialog and, for the fast
 * curtain, schedules two delayed calls whose handles Hide uses to cancel them.
 */
#include "ui/common/change_dialog.h"

#include "engine/core/game_object.h"
#include "foundation/core/component_util_ext.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/common_ui_state.h"
#include "ui/stack/ui_manager.h"

namespace {

void FadeOutMusic(float seconds) {
  if (VAudioManager* audio = VAudioManager::Instance(); audio && audio->IsInited()) audio->StopBGM(seconds);
}

}  // namespace

MainChangeDialog* MainChangeDialog::Show(std::function<void()> onFinish, bool fast, std::function<void()> onMid) {
  FadeOutMusic(fast ? 1.f : 1.5f);
  // onFinish runs when the curtain has been shown, not when it is hidden.
  auto onShown = [onFinish = std::move(onFinish)](VGameDialogBase*) {
    if (onFinish) onFinish();
  };
  auto* d = VUIManager::Instance()->PushOverlayDialog<MainChangeDialog>(fast ? kFastAsset : kSlowAsset, onShown);
  CommonUiState::Get().changeDialog = d;
  // The slow curtain schedules neither call, so an onMid passed with it is not used.
  if (d && fast) {
    d->soundCall = ComponentUtilExt::Delay(d, kSoundDelay, [] { VAudioManager::TryPlaySound("scene_change"); });
    if (onMid) d->midCall = ComponentUtilExt::Delay(d, kMidDelay, std::move(onMid));
  }
  return d;
}

void MainChangeDialog::Hide(std::function<void()> onFinish) {
  CommonUiState& state = CommonUiState::Get();
  if (MainChangeDialog* d = state.changeDialog.Get()) {
    // Cleared before the pop, so IsShowing is already false while the dialog closes and a second
    // Hide goes straight to its callback.
    state.changeDialog.Reset();
    d->StopRoutine(d->soundCall);
    d->StopRoutine(d->midCall);
    VUIManager::Instance()->PopDialog(d, std::move(onFinish));
  } else if (onFinish) {
    // With no curtain to pop, the callback still runs, so the caller's flow goes on.
    onFinish();
  }
}

bool MainChangeDialog::IsShowing() { return Current() != nullptr; }

MainChangeDialog* MainChangeDialog::Current() { return CommonUiState::Get().changeDialog.Get(); }

void MainChangeDialog::OnStart() {
  LoadingView* v = View();
  LoadingProgress::Begin(v);
  engine::Ref<MainChangeDialog> self(this);
  ComponentUtilExt::Delay(this, 0, [self] {
    if (MainChangeDialog* d = self.Get()) d->progress.Measure(d->View());
  });
  VUIManager::IgnoreIPhoneXOffset(Canvas());
}

void MainChangeDialog::SetLoadingProgress(float p) {
  // Reports that come before the delayed Measure in OnStart are dropped.
  if (progress.Inited()) progress.Apply(View(), p);
}

void MainChangeDialog::HideProgressControl() {
  if (LoadingView* v = View(); v && v->objLoading) v->objLoading->SetActive(false);
}
