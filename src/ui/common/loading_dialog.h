// The start-up loading dialog: full screen above every overlay while the start-up tasks run, with the
// progress bar, rotating tips and, for a new player, the opening video. SetLoadingProgress is the one
// entry callable from another thread.
#pragma once

#include <functional>

#include "engine/video/video_player.h"
#include "foundation/toolbox/weight_pool.h"
#include "ui/common/loading_bar_follow.h"
#include "ui/common/loading_view.h"
#include "ui/stack/game_view_dialog_base.h"

class VMainLoadingDialog : public GameViewDialogBase<LoadingView> {
 public:
  struct Tips {
    int index = 0;
    bool operator==(const Tips&) const = default;
  };
  static constexpr int kOrderRaise = 10000;
  static constexpr float kVideoWidth = 1386;
  static constexpr float kVideoHeight = 640;
  static constexpr const char* kVideoClip = "Videos/video";
  static constexpr const char* kTipPrefix = "TID_CODE_LOADING_TIPS_";

  bool IsIgnoreBlackBG() const override { return true; }
  bool IsFullScreen() const override { return true; }
  void OnBackKey() override {}
  void OnAppearFinished() override;

  // Progress
  // The bar eases toward the latest value on the frames that follow; any thread.
  void SetLoadingProgress(float p);
  float ShownProgress() const { return follow.shown; }
  void SetProgressTask(const std::string&) {}
  void HideProgressControl();
  bool Inited() const { return progress.Inited(); }

  // Video
  void PlayVideo();
  void FinishVideo(bool skipped);
  void OnLoadingFinished(std::function<void()> callback);
  void FadeOutVideo(std::function<void()> callback);
  bool IsPlayingVideo() const { return isPlayingVideo; }

  void OnLoad() override;
  void OnStart() override;
  void OnUpdate() override;
  // What it covered is done: the bar shows full while the dialog fades out.
  void OnPop() override;
  // A video cut short by the dialog's end gives the frame rate back too.
  void OnDestroyed() override;

 private:
  static engine::Routine TipsRoutine(engine::Ref<VMainLoadingDialog> self);
  static engine::Routine VideoRoutine(engine::Ref<VMainLoadingDialog> self);
  static engine::Routine ShowTip(engine::Ref<VMainLoadingDialog> self, int tip);
  static engine::Routine FadeTipOut(engine::Ref<VMainLoadingDialog> self);
  static void SetPlayingPace(bool playing);

  LoadingProgress progress;
  LoadingBarFollow follow;
  // Made on the main thread before any worker can call in; copied, never changed, from other threads.
  engine::Ref<VMainLoadingDialog> self_;
  bool isPlayingVideo = false;
  std::function<void()> onVideoFinish;
  engine::Ref<engine::VideoPlayer> player;
};
