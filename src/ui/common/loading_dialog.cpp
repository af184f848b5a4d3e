/*
 * Runs the loading screen: an eased progress bar, a rotating line of tips and an optional opening
 * video. Progress reports pass through the main-thread runner into `follow`, and OnUpdate draws
 * the bar as it catches up. Tips and video are separate routines that look the dialog up again
 * after their waits, because it may be destroyed in between. The video ends in FinishVideo, which
 * runs the callback that OnLoadingFinished left if loading was done first.
 */
#include "ui/common/loading_dialog.h"

#include <string>

#include "engine/core/frame_pace.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "foundation/context/game_context.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_runtime_base.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/texts/localize_label.h"
#include "ui/stack/ui_manager.h"

void VMainLoadingDialog::OnLoad() {
  // Before the first frame that draws the dialog: as authored, the bar is full over "0%".
  LoadingProgress::Begin(View());
}

void VMainLoadingDialog::OnStart() {
  self_ = this;
  LoadingView* v = View();
  if (!v) return;
  LoadingProgress::Begin(v);
  if (v->txtProgressTag) v->txtProgressTag->gameObject().SetActive(!KivSDK::GameContext::Current().Project().IsProduction());
  engine::Ref<VMainLoadingDialog> self(this);
  ComponentUtilExt::Delay(this, 0, [self] {
    VMainLoadingDialog* d = self.Get();
    if (!d) return;
    d->progress.Measure(d->View());
    // OnPop may have set the bar to full before it was measured, when nothing could be drawn; that
    // value is applied here.
    if (d->follow.shown > 0) d->progress.Apply(d->View(), d->follow.shown);
  });
  VUIManager::IgnoreIPhoneXOffset(Canvas());
  // PlayVideo may have run before this, so its flag decides which of the two roots is visible.
  if (v->objVideo) v->objVideo->SetActive(isPlayingVideo);
  if (v->loadingRoot) v->loadingRoot->SetActive(!isPlayingVideo);
  StartRoutine(TipsRoutine(self).Named("LoadingTips"));
}

void VMainLoadingDialog::OnAppearFinished() {
  VGameDialogBase::OnAppearFinished();
  SetSortingOrder(SortingOrder() + kOrderRaise);
}

void VMainLoadingDialog::HideProgressControl() {
  if (LoadingView* v = View(); v && v->objLoading) v->objLoading->SetActive(false);
}

void VMainLoadingDialog::SetLoadingProgress(float p) {
  // Values before the bar is measured are dropped, not queued.
  if (!progress.Inited()) return;
  engine::Ref<VMainLoadingDialog> self = self_;
  // `follow` is changed on the main thread, where OnUpdate reads it. The queued call captures a
  // reference, as the dialog may be gone by the time it runs.
  VMainThreadRunner::CallInMainThread([self, p] {
    if (VMainLoadingDialog* d = self.Get()) d->follow.Report(p);
  });
}

void VMainLoadingDialog::OnUpdate() {
  // The Inited test comes first, so the bar does not advance before it can be drawn. With a report
  // of 0.5, an empty bar and a 0.02 second frame, the step is 0.5 * 8 * 0.02 = 0.08.
  if (progress.Inited() && follow.Step(engine::Time::UnscaledDeltaTime())) progress.Apply(View(), follow.shown);
}

void VMainLoadingDialog::OnPop() {
  GameViewDialogBase<LoadingView>::OnPop();
  // Jumps to full without easing. A late report cannot pull the bar back, since Step never lowers
  // the shown value.
  follow.Finish();
  if (progress.Inited()) progress.Apply(View(), 1);
}

// --- tips ----------------------------------------------------------------------------------

engine::Routine VMainLoadingDialog::ShowTip(engine::Ref<VMainLoadingDialog> self, int tip) {
  VMainLoadingDialog* d = self.Get();
  engine::Text* label = d && d->View() ? d->View()->txtTips.Get() : nullptr;
  if (!label) co_return;
  VLocalizeLabel::SetText(*label, kTipPrefix + std::to_string(tip));
  engine::Tweens::Fade(*label, 1, d->View()->tipsFadeTime);
  // The wait starts together with the fade-in, so the fade is part of the interval.
  co_await engine::WaitSeconds{d->View()->tipsLoopInterval};
}

engine::Routine VMainLoadingDialog::FadeTipOut(engine::Ref<VMainLoadingDialog> self) {
  VMainLoadingDialog* d = self.Get();
  engine::Text* label = d && d->View() ? d->View()->txtTips.Get() : nullptr;
  if (!label) co_return;
  float fade = d->View()->tipsFadeTime;
  engine::Tweens::Fade(*label, 0, fade);
  // Waits out the whole fade, so ShowTip changes the text only once the label is invisible.
  co_await engine::WaitSeconds{fade};
}

engine::Routine VMainLoadingDialog::TipsRoutine(engine::Ref<VMainLoadingDialog> self) {
  RandomSlot& shared = GlobalRandom();
  // Replaces the generator in the shared slot, so later draws made elsewhere through GlobalRandom,
  // such as the choice of level music, use the new one too.
  shared.Set(std::make_unique<SeededRandom>(ClockSeed()));
  {
    VMainLoadingDialog* d = self.Get();
    engine::Text* label = d && d->View() ? d->View()->txtTips.Get() : nullptr;
    if (!label) co_return;
    label->gameObject().SetActive(true);
    // Starts invisible so that the first tip fades in like the later ones.
    label->SetAlpha(0);
  }
  // The generator is fetched from the slot for each draw and not held across a wait, because
  // another Set would replace it.
  co_await ShowTip(self, shared.Get().Next(1, 6));
  co_await FadeTipOut(self);
  co_await ShowTip(self, shared.Get().Next(6, 11));
  DevCore::WeightPool<Tips> pool = DevCore::WeightPool<Tips>::Gen(16);
  // After one tip from each of the two earlier ranges, tips 11 to 15 rotate with equal weights.
  for (int tip = 11; tip <= 15; ++tip) pool.PushItem(Tips{tip}, 100);
  pool.Prepare();
  while (self) {
    co_await FadeTipOut(self);
    // Refills an emptied pool, so the draw below has something to pick from.
    if (pool.PoolCount() == 0) pool.Prepare();
    Tips drawn;
    pool.Random(true, drawn);
    co_await ShowTip(self, drawn.index);
  }
}

// --- video ---------------------------------------------------------------------------------

void VMainLoadingDialog::PlayVideo() {
  LoadingView* v = View();
  if (!v || !v->rawImage) return;
  isPlayingVideo = true;
  // Drops a callback left from an earlier run. OnLoadingFinished has to come after PlayVideo for
  // its callback to wait for the video.
  onVideoFinish = nullptr;
  if (v->btnSkipVideo) v->btnSkipVideo->gameObject().SetActive(false);
  // A raw image without a picture draws a plain white quad: nothing shows until the first frame.
  v->rawImage->SetAlpha(0);
  engine::GameObject& videoObject = v->rawImage->gameObject();
  player = videoObject.GetComponent<engine::VideoPlayer>();
  if (!player) player = videoObject.AddComponent<engine::VideoPlayer>();
  player->SetClip(kVideoClip);
  engine::Vector2 size = rectTransform() ? rectTransform()->Size() : engine::Vector2{};
  engine::Log::Info(Format("loading screen size: ({0}, {1})", size.x, size.y));
  float scale = 0;
  // One factor serves both axes, and width is tested first: a screen 1.2 times kVideoWidth wide
  // scales the picture by 1.2 whatever its height. A screen that exceeds neither size leaves the
  // scale unchanged.
  if (size.x > kVideoWidth) scale = size.x / kVideoWidth;
  else if (size.y > kVideoHeight) scale = size.y / kVideoHeight;
  if (scale > 0) v->rawImage->transform().SetLocalScale({scale, scale, 1});
  if (v->objVideo) v->objVideo->SetActive(true);
  SetPlayingPace(true);
  StartRoutine(VideoRoutine(engine::Ref<VMainLoadingDialog>(this)).Named("OpeningVideo"));
}

engine::Routine VMainLoadingDialog::VideoRoutine(engine::Ref<VMainLoadingDialog> self) {
  VMainLoadingDialog* d = self.Get();
  engine::VideoPlayer* p = d ? d->player.Get() : nullptr;
  if (!p) co_return;
  p->Prepare();
  engine::Ref<engine::VideoPlayer> playerRef(p);
  // A destroyed player also ends the wait; otherwise the routine would never resume.
  engine::WaitUntil prepared([playerRef] { return !playerRef || playerRef->IsPrepared(); });
  co_await prepared;
  if (!(d = self.Get()) || !(p = d->player.Get())) co_return;
  p->SetFrame(0);
  p->Play();
  p->AddLoopPointReachedListener([self] {
    if (VMainLoadingDialog* dialog = self.Get()) dialog->FinishVideo(false);
  });
  p->Pause();
  co_await engine::WaitSeconds{0.1};
  if (!(d = self.Get()) || !(p = d->player.Get())) co_return;
  p->Play();
  co_await engine::WaitSeconds{0.5};
  if (!(d = self.Get()) || !d->View()) co_return;
  if (d->View()->loadingRoot) d->View()->loadingRoot->SetActive(false);
  // The picture is bound before its alpha is raised, since an image with no picture would show as
  // a white quad.
  if (d->player) d->player->SetTarget(d->View()->rawImage.Get());
  if (d->View()->rawImage) d->View()->rawImage->SetAlpha(1);
  co_await engine::WaitSeconds{5};
  if (!(d = self.Get()) || !d->View()) co_return;
  engine::Button* skip = d->View()->btnSkipVideo.Get();
  if (!skip) co_return;
  // The button appears about 5.6 seconds after the player is prepared (0.1 + 0.5 + 5). If it
  // carries an Animation, its closing clip plays 8 seconds later.
  skip->gameObject().SetActive(true);
  skip->AddClickListener([self] {
    if (VMainLoadingDialog* dialog = self.Get()) dialog->FinishVideo(true);
  });
  engine::GameObject* skipObject = &skip->gameObject();
  if (skipObject->GetComponent<engine::Animation>()) {
    co_await engine::WaitSeconds{8};
    if (!(d = self.Get()) || !d->View() || !d->View()->btnSkipVideo) co_return;
    ComponentUtilExt::PlayObjectAnimation(d, &d->View()->btnSkipVideo->gameObject(), "video_skip_disappear", nullptr);
  }
}

void VMainLoadingDialog::FinishVideo(bool skipped) {
  LoadingView* v = View();
  // The last frame stays, still, for FadeOutVideo to fade: a cleared picture would be a white quad.
  if (player) player->SetTarget(nullptr);
  // The end of the clip and the skip button both lead here, so the flag keeps a later second call
  // from logging and calling back again.
  if (isPlayingVideo) {
    if (v && v->btnSkipVideo) v->btnSkipVideo->gameObject().SetActive(false);
    Ports::Tracking().LogOpenAnimation(skipped);
    Ports::Tracking().LogFreshEvent("end_open_animation");
    // Moved out and cleared before the call, so a callback that leads back here is not run twice.
    std::function<void()> finish = std::move(onVideoFinish);
    onVideoFinish = nullptr;
    if (finish) finish();
  }
  isPlayingVideo = false;
  SetPlayingPace(false);
}

// The clip sets its own pace while it plays: the engine's target is lifted to the platform's default.
void VMainLoadingDialog::SetPlayingPace(bool playing) {
  engine::FramePace::Get().SetTargetFrameRate(playing ? engine::FramePace::kPlatformDefault
                                                      : KivSDK::VGameRuntimeBase::kTargetFrameRate);
}

void VMainLoadingDialog::OnDestroyed() {
  // The frame rate target belongs to the engine, not the dialog, so a dialog destroyed mid-video
  // has to put it back.
  if (isPlayingVideo) SetPlayingPace(false);
  GameViewDialogBase<LoadingView>::OnDestroyed();
}

// Whichever ends last runs the callback: FinishVideo if the video is still playing, this method if
// it is over or was never started.
void VMainLoadingDialog::OnLoadingFinished(std::function<void()> callback) {
  if (isPlayingVideo) onVideoFinish = std::move(callback);
  else if (callback) callback();
}

void VMainLoadingDialog::FadeOutVideo(std::function<void()> callback) {
  LoadingView* v = View();
  if (!v || !v->rawImage) {
    if (callback) callback();
    return;
  }
  engine::Ref<engine::RawImage> image(v->rawImage.Get());
  // The fade lasts 1 second after a 0.3 second delay, so the callback comes after about 1.3
  // seconds. The texture is cleared only then, when the image is fully transparent.
  engine::Tweens::Fade(*v->rawImage, 0, 1).SetDelay(0.3f).OnComplete([image, callback = std::move(callback)] {
    if (engine::RawImage* faded = image.Get()) faded->SetTexture(nullptr);
    if (callback) callback();
  });
}
