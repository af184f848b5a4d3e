// MainRewardDialog ("Main_Reward_Dialog"): shows rewards the player has just earned, grants them as it
// opens, and on collect flies the coins to the coin counter and closes. When every reward is coins and
// a rewarded video of its key is available it offers a video that multiplies them (once per dialog).
// The section chests of the map open it; InitReward and TakeReward also serve other screens' cells.
#pragma once

#include <memory>
#include <string>

#include "daily/reward/generic_reward_args.h"
#include "engine/ui/rect_transform.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/widgets/button_widgets.h"

class MainRewardView : public DialogViewBase {
 public:
  engine::Ref<engine::RectTransform> contentRoot;   // its i-th child is the cell of the i-th reward
  engine::Ref<engine::RectTransform> itemTemplate;  // the cell, kept inactive
  engine::Ref<engine::Text> txtDesc;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Button> CollectButton;
  engine::Ref<engine::Text> txtCollectButtonBlue;
  engine::Ref<engine::Text> txtCollectButtonGreen;
  engine::Ref<engine::Image> imgTitle;
  std::string sprLevelTitle, sprDailyRewardTitle, sprRewardProTitle;  // sprite paths
  engine::Ref<engine::Button> btnVideo;             // the multiplier, with texts "num" and "txtDesc"
  engine::Ref<ButtonBackgroundGroup> BBG;
  float showTime = 0.3f;                            // seconds of the come-in move

  void VisitFields(engine::Fields& fields) override;
};

class MainRewardDialog : public GameViewDialogBase<MainRewardView> {
 public:
  static constexpr const char* kAssetName = "Main_Reward_Dialog";

  // Opening
  // Fills the dialog and grants the rewards; right after the caller pushed it.
  void Initialize(std::shared_ptr<GenericRewardArgs> args);
  // Makes the dialog come out of a map object.
  void PlayRewardComeAni(engine::Transform* from);

  // Grants every reward and, when `buildRewardItem`, builds its cell from the template.
  static void InitReward(engine::RectTransform* itemTemplate, engine::RectTransform* contentRoot,
                         const GenericRewardArgs& args, bool buildRewardItem);
  // Flies the coin rewards from their cells; args.onFlyFinished when the last has landed (at once
  // without coins).
  static void TakeReward(const GenericRewardArgs& args, engine::RectTransform* content);

  // Actions
  void WatchVideo();
  // Collect (also the back key's default).
  void OnClose() override;

  // Slots
  void OnAppearFinished() override;
  void OnDisappearFinished() override;

  // State
  const std::string& VideoKey() const { return _videoKey; }
  bool Collected() const { return clicked; }

 private:
  void ShowMultiplier(int base);
  void OnVideoClosed(bool rewarded, int leftWatchCount);
  void WatchOver();
  void StopVideoListeners();

  std::shared_ptr<GenericRewardArgs> _args;
  bool clicked = false;
  std::string _videoKey;
  engine::Ref<engine::Transform> rewardFromTransform;
  std::shared_ptr<VEventListener> failedListener, closedListener;
};
