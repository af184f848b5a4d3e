// LevelMapLogic: owns the journey. Created in the start-up step "logic 4", it checks the map tables
// (a refusal stops the build and is kept in ContentRefused), builds the indexes of chapters, map
// nodes, decorations and fish, syncs the last level and listens to its events. It then answers
// lookups by level and chapter, keeps the synced last level and the group progress that the map's
// animations consume, tracks the current chapter's decoration rewards and prefetches the next
// chapter's map bundle. One instance per engine (a singleton component); its records live with it.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/core/logic_base.h"
#include "foundation/core/singleton.h"
#include "foundation/toolbox/random_generator.h"
#include "levelmap/journey_records.h"
#include "levelmap/journey_validator.h"

class UserData;
class GamePlayData;

class LevelMapLogic final : public Singleton<LevelMapLogic, VLogicBase> {
 public:
  static constexpr int BONUS_BASE = 100000;
  static constexpr std::string_view KEY_CURRENT_GROUP_ID = "__CurrentGroupId";
  static constexpr std::string_view KEY_CURRENT_GROUP_PROGRESS = "__CurrentGroupProgress";

  // Content
  // The rules the tables broke, empty when the journey was built.
  const std::vector<JourneyProblem>& ContentRefused() const { return refused_; }

  // Lookups (none where nothing matches)
  ChapterInfo* GetChapInfoByChapId(int chapterId) const;
  ChapterInfo* GetChapInfoByLvId(int levelId) const;
  LevelInfo* GetLvInfoByLvId(int levelId) const;
  const std::vector<DecorationInfo*>* GetDecorationByLevel(int level) const;
  const std::vector<FishInfo*>* GetFishInfoByLevel(int level) const;
  LevelInfo* GetRewardLevelInfo(int level) const;        // the chest after a section's last level
  ChapterInfo* GetAvailableChapterByLvId(int level) const;  // levels 1 and above
  ChapterInfo* GetCurrentChapter();
  // A new group of the level's three nodes that exist; the caller owns it.
  std::unique_ptr<GroupInfo> GetGroupInfoByLevel(int level);
  bool IsChpaterEnd(int level) const;
  bool IsSectionEnd(int levelId) const;
  const std::vector<std::unique_ptr<ChapterInfo>>& Chapters() const { return chapters_; }
  int LastLevel() const { return lastLevel_; }
  int FirstDecorationUnlockLevel() const { return firstDecorationUnlockLevel_; }
  int MaxLevelID() const { return maxLevelId_; }

  // Group progress
  int GetSafeLevel(int level) const;
  void SyncLevelData(int level, bool safe);
  void SyncGroupLeftStar(int level);
  int GetGroupLeftStar(int level);
  bool HaveStarLeft(const GroupInfo& group) const;
  bool HaveStarLeftInPrelevel(const GroupInfo& group) const;
  int CurrentGroupId() const { return currentGroupId_; }
  int CurrentGroupProgress() const { return currentGroupProgress_; }

  // Decoration rewards
  void TryToRefreshDecoRwardState();
  double GetDecoRewardCD() const;
  bool HaveDecoReward() const { return haveDecoReward_; }
  void OnRefreshDecorationReward(DecorationInfo* deco);
  void OnOnkeyTakeDecorationReward(LevelMapEvents::OneKeyTakeDecorationReward& e);
  void OnTakeChapterDecorationRewardByLevel(LevelMapEvents::TakeChapterDecorationRewardByLevel& e);

  // Map bundles
  void CheckOTARes(int chapterId);
  void DownloadOTAChapters();

  // Handlers of the screen flow's and the login's events.
  void OnProcessLevelClear(const GamePlayData& play);
  void OnLoadChapter(int level);
  void OnLoginFinished(bool loginWithLocal);
  void OnApplyOtherUserData();
  void OnDialogStackChanged(bool haveFullScreenDialog);

  void Dump() const;

  // Shared with the records (which exist only once the journey was built over a record)
  UserData& Record() const;
  // Unlocked by reaching `unlockLevel`, as the map shows it (decorations and fish alike).
  bool IsUnlockedAt(int unlockLevel);
  bool HasUnlockAt(int level, bool countFish) const;
  // The draw of a decoration's talk line; tests put a scripted generator in it.
  RandomSlot& TalkRandom() { return talkRandom_; }

 protected:
  void registerEvents() override;

 private:
  void BuildIndexes();
  void BuildChapter(const VTableChapter::Entry& row, bool first, bool last);
  void Enter(LevelInfo* node, ChapterInfo* chapter);
  void SetCurrentGroupId(int id);
  void SetCurrentGroupProgress(int progress);
  int TakeAllDecorationRewards(ChapterInfo* chapter);
  void AfterTakeAll();
  // The take-all's drop: the sum in the current chapter's booster, one unit above the button, bursting.
  void ShowTakeAllDrop(const engine::Transform& button, int sum);
  void RequestIfNeeded(const ChapterInfo& chapter);

  std::vector<JourneyProblem> refused_;
  std::vector<std::unique_ptr<ChapterInfo>> chapters_;
  std::vector<std::unique_ptr<LevelInfo>> nodes_;
  std::vector<std::unique_ptr<DecorationInfo>> decorationRecords_;
  std::vector<std::unique_ptr<FishInfo>> fishRecords_;
  std::unordered_map<int, ChapterInfo*> chapId2ChapInfo_;
  std::unordered_map<int, ChapterInfo*> lvId2ChapInfo_;
  std::unordered_map<int, LevelInfo*> lvId2LvInfo_;
  std::unordered_map<int, std::vector<DecorationInfo*>> level2UnlockInfo_;
  std::unordered_map<int, std::vector<FishInfo*>> level2FishInfo_;

  // The two preferences, read once at creation and written through (saved on every change).
  int currentGroupId_ = 0;
  int currentGroupProgress_ = 0;

  ChapterInfo* currentChapter_ = nullptr;
  bool haveDecoReward_ = false;
  int lastLevel_ = 0;
  int firstDecorationUnlockLevel_ = 0;
  int maxLevelId_ = 0;
  UserData* record_ = nullptr;
  RandomSlot talkRandom_;
};
