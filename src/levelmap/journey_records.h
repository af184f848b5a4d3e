// The journey records: chapters, their map nodes (levels, section chests, the master level), groups
// of three, decorations and fish. LevelMapLogic builds them once from the content tables and owns
// them; every state is derived on read from the player record, the synced last level and the group
// progress, never stored. Records answer through the logic that owns them, so they live as long as it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_chapter.h"
#include "gamedata/tables/table_decoration.h"
#include "gamedata/tables/table_fish.h"
#include "gamedata/tables/table_section.h"
#include "levelmap/level_map_events.h"

class LevelMapLogic;

class LevelInfo {
 public:
  enum class LevelType { Normal = 0, LevelChest = 1, VideoChest = 2, Master = 3 };
  enum class State { COMPLETED = 0, CURRENT = 1, LOCKED = 2, UNLOCKED = 3 };

  LevelInfo(LevelMapLogic& logic, int index, int id, int chapterId, LevelType type, bool isSectionEnd,
            VTableSection::EntryPtr entry);

  // Derived
  bool IsRewardLevel() const { return Type == LevelType::LevelChest || Type == LevelType::VideoChest; }
  int EndLevel() const;  // a chest: the level it follows
  std::string BoosterId() const { return entry ? entry->RewardItemId : std::string(); }
  int BoosterNum() const { return entry ? entry->RewardNum : 0; }
  int SectionId() const { return entry ? entry->Id : 0; }
  bool IsRewardPro() const { return entry && entry->ChestType == 1; }
  bool IsUnlockLevel() const;
  bool IsMasterLevelVisible() const;
  State LevelState() const;  // against the synced last level
  State RealState() const;   // against the player's level

  VTableSection::EntryPtr entry;  // chests only
  int LevelIdx = 0;
  int LevelId = 0;
  int ChapterId = 0;
  LevelType Type = LevelType::Normal;
  bool IsSectionEnd = false;

 private:
  State StateAgainst(int level) const;
  LevelMapLogic* logic_;
};

enum class GroupState { NONE = 0, COMPLETED = 1, CURRENT = 2, LOCKED = 3, UNLOCKED = 4 };
// "NONE", "COMPLETED", ... as log lines print it.
const char* GroupStateName(GroupState state);
enum class GroupType { Normal = 0, Reward = 1, Master = 2 };

class GroupInfo {
 public:
  static constexpr int GroupSize = 3;

  GroupInfo(LevelMapLogic& logic, int id) : Id(id), logic_(&logic) {}

  // Derived
  int EndLevel() const;
  bool IsRewardLevel() const;
  const LevelInfo* RewardLevel() const { return IsRewardLevel() ? Levels.front() : nullptr; }
  GroupType Type() const;
  bool IsMasterLevel() const;
  bool IsUnlockLevel() const;
  bool Contain(int level) const { return level > 0 && (level - 1) / GroupSize == Id; }
  static bool IsNewGroup(int level) { return level > 0 && (level - 1) % GroupSize == 0; }
  int Progress() const;
  GroupState State() const;
  // The level the pre-level dialog starts on; also kept in defaultLevel.
  const LevelInfo* DefaultLevel();
  std::string GetLabelText(int levelId) const;  // "5-2" for level 14

  void AddLevel(const LevelInfo* level) { Levels.push_back(level); }

  int Id = 0;
  std::vector<const LevelInfo*> Levels;
  const LevelInfo* defaultLevel = nullptr;

 private:
  LevelMapLogic* logic_;
};

class DecorationInfo {
 public:
  DecorationInfo(LevelMapLogic& logic, VTableDecoration::EntryPtr row)
      : decorationConfig(std::move(row)), logic_(&logic) {}

  const std::string& Name() const { return decorationConfig->ObjectRes; }
  int UnlockLevel() const { return decorationConfig->UnlockLevel; }
  int ChapterId();  // found on first request, kept for the run
  bool IsHandbook() const { return decorationConfig->IsHandbook == 1; }
  bool IsReward() const { return decorationConfig->IsReward == 1; }
  bool CanTalk() const { return decorationConfig->IsTalk == 1; }
  // May advance the stored group (through GetGroupLeftStar).
  bool IsUnlock();
  bool IsCurrentChapter();
  bool HaveReward();
  bool FirstTimeTakeReward() const;
  int RewardNum() const;
  VTableBooster::EntryPtr RewardBooster() const;

  // Rewards and talk
  void TakeReward(const std::string& reason);
  std::string GetTalkContent(bool automatic, TalkState state);

  VTableDecoration::EntryPtr decorationConfig;
  int chapterId = -1;
  int lastTalkIndex = -1;

 private:
  LevelMapLogic* logic_;
};

class FishInfo {
 public:
  FishInfo(LevelMapLogic& logic, VTableFish::EntryPtr row) : entry(std::move(row)), logic_(&logic) {}

  int UnlockLevel() const { return entry->UnlockLevel; }  // -1: from the start
  int ChapterId();
  bool IsUnlock();

  VTableFish::EntryPtr entry;
  int chapterId = -1;

 private:
  LevelMapLogic* logic_;
};

class ChapterInfo {
 public:
  explicit ChapterInfo(int id) : chapId(id) {}

  int Id() const { return chapId; }
  int StartLevel() const;
  int EndLevel() const;  // the second-to-last node: in the last chapter, its final chest

  // Building
  void AddLevelInfo(const LevelInfo* level) { levelInfos.push_back(level); }
  void AddUnlockInfo(const std::vector<DecorationInfo*>* list);
  void AddFishInfo(const std::vector<FishInfo*>* list);
  void SetEntry(VTableChapter::EntryPtr row);
  void CalculateGroup(LevelMapLogic& logic);

  const std::vector<const LevelInfo*>& GetLevelInfos() const { return levelInfos; }
  const std::vector<std::unique_ptr<GroupInfo>>& GetGroupInfos() const { return groupInfos; }
  const std::vector<DecorationInfo*>& GetDecorationInfoList() const { return decorations; }
  const std::map<std::string, DecorationInfo*>& GetDecorationInfos() const { return decoration2Level; }
  const std::vector<FishInfo*>& GetFishInfos() const { return fishInfos; }

  int chapId = 0;
  VTableChapter::EntryPtr entry;
  bool IsOta = false;
  bool IsLocked = false;
  std::string ResPath;
  std::string BgmRes;
  std::string BoosterId;
  std::vector<int> fishIdList;
  std::vector<const LevelInfo*> levelInfos;
  std::vector<std::unique_ptr<GroupInfo>> groupInfos;
  std::vector<DecorationInfo*> decorations;
  std::map<std::string, DecorationInfo*> decoration2Level;
  std::vector<FishInfo*> fishInfos;
};
