// The level-clear dialog "Game_Clear_Dialog", pushed by the flow after a normal, replayed or master
// level once the next level is unlocked: the group's claw stamps (or the master heading), a mascot, the
// dictionary button and the continue control. After the open clip it runs the level-clear pop-ups and
// lets the player continue once: to the map at a section's end (no advert), else after an
// interstitial request to the map (a map feature unlocks) or the next level.
#pragma once

#include <string>
#include <vector>

#include "ui/stack/game_view_dialog_base.h"
#include "ui/widgets/skeleton_play.h"

class GamePlayData;
enum class GameType;

class GameClearView : public DialogViewBase {
 public:
  engine::Ref<engine::GameObject> goClearLevel, goClearMaster;
  engine::Ref<engine::Button> btnDailyEntry, btnContinue, btnContinueVideo, btnTapContinue, btnDic;
  engine::Ref<engine::GameObject> goExword;
  engine::Ref<SkeletonPlay> skelPlay, skelPlayNormal;
  engine::Ref<engine::GameObject> goLevelRoot;
  std::vector<engine::Ref<engine::GameObject>> goLevels;  // the stars; each parent plays the claw

  void VisitFields(engine::Fields& fields) override;
};

class VGameClearDialog : public GameViewDialogBase<GameClearView> {
 public:
  static constexpr const char* AssetName = "Game_Clear_Dialog";

  // One continue: where to go and how.
  struct FinalFinish {
    bool unlock = false;  // the level ended its section
    int lv = 0;
    int levelId = 0;
    GameType type{};
    void PopDialog(VGameDialogBase* dialog) const;
  };

  void InitWithData(GamePlayData* data);
  void OnContinue(bool unlock, int lv);

  // State
  bool IsBigClear() const;
  bool CanBack() const { return canBack; }
  GamePlayData* Data() const { return gameData; }

  // Dialog hooks
  void OnCreated() override;
  void OnLoseTop(VGameDialogBase* newTop) override;
  void OnBecomeTop(VGameDialogBase* oldTop) override;
  void OnBackKey() override;
  float BlackMaskFadeScale() const override { return 6; }

  // Whether the cleared play of `levelId` ends its section / unlocks a map feature with the next level.
  static bool SectionComplete(GameType type, int levelId, int sectionId);
  static bool MapUnlockNext(GameType type, int levelId);

 private:
  void PlayAnim1();
  void AfterOpenClip();
  void PlayAnim2(float wait);
  void FadeIdle(SkeletonPlay* player, const std::string& idle);

  GamePlayData* gameData = nullptr;
  int levelId = 0;
  int sectionId = 0;
  GameType type{};
  bool sectionComplete = false;
  bool mapUnlock = false;
  bool canBack = false;
  std::function<void()> continueAction;
  // Weekend-activity buttons that nothing sets or reads.
  engine::Ref<engine::GameObject> activityButton, scoreButton;
};
