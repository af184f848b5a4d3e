// What the dialogs around a level work with, per engine: the player record, the level files, and the
// neighbours that answer them (pop-ups, adverts, tutorial, beginner box, aquarium), each a seam whose
// default answers as those subsystems will when nothing of them runs: pop-ups finish at once, no
// interstitial shows, no tutorial step runs, no beginner box, no fish. Tracking goes through the
// interface layer's tracking seam (to the log until the tracking manager is wired).
// The runtime fills it in the start-up step "logic 4"; tests fill it themselves.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/singleton.h"
#include "levelmap/daily_records.h"

class UserData;
class VGameDialogBase;
class VPuzzleManager;
enum class GameType;

namespace KivSDK {
class Asset;
}

// Chapter bundles: shipped with the app, or downloaded into the cache on demand.
class IChapterBundles {
 public:
  using Loaded = std::function<void(bool ok, KivSDK::Asset* bundle)>;
  virtual ~IChapterBundles() = default;
  virtual bool IsBundleDownloaded(const std::string& name) = 0;
  virtual void LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) = 0;
  virtual KivSDK::Asset* LoadStreamingAssets(const std::string& fileName) = 0;
  virtual void Unload(KivSDK::Asset* bundle) = 0;
};

// The asset loader and the remote asset manager.
class LoaderChapterBundles final : public IChapterBundles {
 public:
  bool IsBundleDownloaded(const std::string& name) override;
  void LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) override;
  KivSDK::Asset* LoadStreamingAssets(const std::string& fileName) override;
  void Unload(KivSDK::Asset* bundle) override;
};

class RoundDialogsContext final : public Singleton<RoundDialogsContext> {
 public:
  using Param = std::pair<std::string, std::string>;

  UserData* record = nullptr;        // none: the journey's record
  VPuzzleManager* puzzles = nullptr;
  IChapterBundles* bundles = nullptr;  // none: the loader
  const IDailyRecords* dailyRecords = nullptr;  // none: no day passed

  // Neighbours
  // GameEvents.TriggerPopup of GAME_CLEAR_DIALOG; none: the run finishes at once.
  std::function<void(int level, GameType type, std::function<void()> onFinish)> triggerClearPopups;
  // GameEvents.AdShowInter of the LEVEL slot; none: nothing shows, the answer comes at once.
  std::function<void(std::function<void(bool shown)> onFinish)> showInterstitial;
  // VIntroManager.DoAfterRuningIntro; none: no step runs, so at once.
  std::function<void(std::function<void()> then)> afterRunningIntro;
  // VIntroEvents.TriggerIntroEvent by trigger name; none: no tutorial listens.
  std::function<void(const std::string& trigger)> introTrigger;
  // MainBeginnerBoxRewardDialog.CheckPop; none: no box is due.
  std::function<bool()> beginnerBoxRewardDue;
  // MainBeginnerBoxRewardDialog.DisplayDialog: grants the box, shows its reward dialog and hands that
  // dialog back when the player is done; none: nothing to show, answered at once without a dialog.
  std::function<void(std::function<void(VGameDialogBase* rewardDialog)> done)> displayBeginnerBoxReward;
  // FishTankGame.DisplayGameFish with the world spans; none: no aquarium behind the level.
  std::function<void(GameType type, int level, int chapterId, float bigMinX, float bigMaxX, float smallMinX,
                     float smallMaxX, float smallMinY, float smallMaxY)>
      displayGameFish;

  UserData& Record() const;
  VPuzzleManager* Puzzles() const { return puzzles; }
  IChapterBundles& Bundles() { return bundles ? *bundles : loader; }
  const IDailyRecords* DailyRecords() const { return dailyRecords ? dailyRecords : &noDaily; }

  // Calls
  void Track(const std::string& name, const std::vector<Param>& params) const;
  void LogPreLevelOpen(const std::string& reason) const { Track("enter_pre_level", {{"openType", reason}}); }
  void LogLevelClear(const std::string& step) const { Track("level_clear_record", {{"step", step}}); }
  // Once per install and level id, for levels up to 100 (remembered in the preferences).
  void LogFreshLevelContinue(int level) const;
  void AfterRunningIntro(std::function<void()> then) const;
  void IntroTrigger(const std::string& trigger) const;
  bool BeginnerBoxRewardDue() const { return beginnerBoxRewardDue && beginnerBoxRewardDue(); }

 private:
  LoaderChapterBundles loader;
  NoDailyRecords noDaily;
};
