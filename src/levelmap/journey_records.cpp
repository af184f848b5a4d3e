/*
 * Derives what the map shows from the player's progress and cuts each chapter's nodes into groups.
 * A level compares its id with a last level, a group combines the states of its levels with the
 * star queries of the logic, and decorations and fish find their chapter through their unlock
 * level. A chapter is filled first and CalculateGroup runs after that, since it reads the finished
 * node list. Chapters own their groups but only point to levels, decorations and fish.
 */
#include "levelmap/journey_records.h"

#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/journey_validator.h"
#include "levelmap/level_map_logic.h"

// --- LevelInfo ---------------------------------------------------------------------------------

LevelInfo::LevelInfo(LevelMapLogic& logic, int index, int id, int chapterId, LevelType type, bool isSectionEnd,
                     VTableSection::EntryPtr row)
    : entry(std::move(row)),
      LevelIdx(index),
      LevelId(id),
      ChapterId(chapterId),
      Type(type),
      IsSectionEnd(isSectionEnd),
      logic_(&logic) {}

// The remainder strips the bonus base from a chest's id, so the chest with id BONUS_BASE + 6 ends
// at level 6.
int LevelInfo::EndLevel() const { return IsRewardLevel() ? LevelId % LevelMapLogic::BONUS_BASE : LevelId; }

bool LevelInfo::IsUnlockLevel() const { return logic_->HasUnlockAt(EndLevel() + 1, false); }

bool LevelInfo::IsMasterLevelVisible() const { return logic_->Record().Level() > logic_->MaxLevelID(); }

LevelInfo::State LevelInfo::LevelState() const { return StateAgainst(logic_->LastLevel()); }

LevelInfo::State LevelInfo::RealState() const { return StateAgainst(logic_->Record().Level()); }

// With `last` at 7, level 6 is COMPLETED, 7 is CURRENT and 8 is LOCKED. A chest follows its own
// rule: COMPLETED once its reward is taken, otherwise UNLOCKED as soon as the level it follows is
// below `last`.
LevelInfo::State LevelInfo::StateAgainst(int last) const {
  const UserData& record = logic_->Record();
  if (IsRewardLevel()) {
    if (record.IsSectionRewardTaken(LevelId)) return State::COMPLETED;
    return LevelId % LevelMapLogic::BONUS_BASE < last ? State::UNLOCKED : State::LOCKED;
  }
  if (LevelId < last) return State::COMPLETED;
  // An untaken chest found for the level before holds this one back, even when the player has
  // already reached it.
  if (const LevelInfo* chest = logic_->GetRewardLevelInfo(LevelId - 1);
      chest && !record.IsSectionRewardTaken(chest->LevelId))
    return State::LOCKED;
  // A node past the last normal level ignores its exact id: it is CURRENT as soon as `last` has
  // passed the maximum too.
  if (LevelId > logic_->MaxLevelID()) return last > logic_->MaxLevelID() ? State::CURRENT : State::LOCKED;
  return LevelId > last ? State::LOCKED : State::CURRENT;
}

// --- GroupInfo ---------------------------------------------------------------------------------

int GroupInfo::EndLevel() const { return Levels.empty() ? 0 : Levels.back()->EndLevel(); }

bool GroupInfo::IsRewardLevel() const { return Levels.size() == 1 && Levels.front()->IsRewardLevel(); }

// The node count decides first: any lone node that is not the master level counts as Reward, while
// an empty group counts as Normal.
GroupType GroupInfo::Type() const {
  if (Levels.size() != 1) return GroupType::Normal;
  return Levels.front()->Type == LevelInfo::LevelType::Master ? GroupType::Master : GroupType::Reward;
}

bool GroupInfo::IsMasterLevel() const { return Type() == GroupType::Master; }

bool GroupInfo::IsUnlockLevel() const { return logic_->HasUnlockAt(EndLevel() + 1, true); }

int GroupInfo::Progress() const {
  int completed = 0;
  for (const LevelInfo* level : Levels) {
    // One null entry voids the whole count, so the result is 0 and not a partial number.
    if (!level) {
      engine::Log::Error("Progress error in group:" + std::to_string(Id));
      return 0;
    }
    if (level->LevelState() == LevelInfo::State::COMPLETED) ++completed;
  }
  return completed;
}

GroupState GroupInfo::State() const {
  // Stars still owed before this group lock it whatever its own levels say; only a chest already
  // taken stays COMPLETED.
  if (logic_->HaveStarLeftInPrelevel(*this))
    return IsRewardLevel() && RewardLevel()->LevelState() == LevelInfo::State::COMPLETED ? GroupState::COMPLETED
                                                                                         : GroupState::LOCKED;
  // The first level that is not COMPLETED decides for the group, so the order of Levels matters.
  for (const LevelInfo* level : Levels) {
    switch (level->LevelState()) {
      case LevelInfo::State::COMPLETED: continue;
      case LevelInfo::State::CURRENT: return GroupState::CURRENT;
      case LevelInfo::State::LOCKED: return GroupState::LOCKED;
      case LevelInfo::State::UNLOCKED: return GroupState::UNLOCKED;
    }
  }
  // A normal group with every level completed stays CURRENT while it has stars left to earn.
  return Type() == GroupType::Normal && logic_->HaveStarLeft(*this) ? GroupState::CURRENT : GroupState::COMPLETED;
}

const LevelInfo* GroupInfo::DefaultLevel() {
  if (Levels.empty()) return nullptr;
  // The group's state rests on the synced last level, but the level is picked by the player's real
  // level. When the two differ there may be no match, and the first level is returned.
  if (State() == GroupState::CURRENT) {
    for (const LevelInfo* level : Levels)
      if (level->RealState() == LevelInfo::State::CURRENT) return defaultLevel = level;
  } else if (const int replay = PrefsDefine::LastReplayLevel.Value(); replay > 0) {
    // Level ids start at 1, hence the minus one: replay level 14 gives 13 / 3 = 4, the group with
    // Id 4 that holds levels 13 to 15.
    if ((replay - 1) / GroupSize != Id) return defaultLevel = Levels.front();
    for (const LevelInfo* level : Levels)
      if (level->LevelId == replay) return defaultLevel = level;
  }
  return Levels.front();
}

const char* GroupStateName(GroupState state) {
  switch (state) {
    case GroupState::NONE: return "NONE";
    case GroupState::COMPLETED: return "COMPLETED";
    case GroupState::CURRENT: return "CURRENT";
    case GroupState::LOCKED: return "LOCKED";
    case GroupState::UNLOCKED: return "UNLOCKED";
  }
  return "NONE";
}

// For level 14 in the group with Id 4, the label is 4 + 1 and the second place, "5-2". An id
// outside the group leaves the position at -1.
std::string GroupInfo::GetLabelText(int levelId) const {
  int position = -1;
  for (size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i]->LevelId == levelId) position = static_cast<int>(i) + 1;
  return std::to_string(Id + 1) + "-" + std::to_string(position);
}

// --- DecorationInfo and FishInfo ---------------------------------------------------------------

int DecorationInfo::ChapterId() {
  // Only a found chapter is remembered; after a failed lookup the value stays -1 and the next call
  // asks again.
  if (chapterId == -1)
    if (ChapterInfo* chapter = logic_->GetAvailableChapterByLvId(UnlockLevel())) chapterId = chapter->Id();
  return chapterId;
}

bool DecorationInfo::IsUnlock() { return logic_->IsUnlockedAt(UnlockLevel()); }

bool DecorationInfo::IsCurrentChapter() {
  ChapterInfo* current = logic_->GetCurrentChapter();
  return current && ChapterId() == current->Id();
}

bool DecorationInfo::HaveReward() {
  return decorationConfig->IsReward != 0 && IsCurrentChapter() && !logic_->Record().IsDecoRewardTaken(decorationConfig->Id);
}

bool DecorationInfo::FirstTimeTakeReward() const { return !logic_->Record().IsDecoUnlock(decorationConfig->Id); }

int DecorationInfo::RewardNum() const {
  return FirstTimeTakeReward() ? decorationConfig->OneTimeRewardNum : decorationConfig->CycleRewardNum;
}

VTableBooster::EntryPtr DecorationInfo::RewardBooster() const {
  return VTableUtil::GetDecorBoosterByLevel(VTableManager::Instance(), UnlockLevel());
}

int FishInfo::ChapterId() {
  if (chapterId == -1)
    if (ChapterInfo* chapter = logic_->GetAvailableChapterByLvId(UnlockLevel())) chapterId = chapter->Id();
  return chapterId;
}

bool FishInfo::IsUnlock() { return logic_->IsUnlockedAt(UnlockLevel()); }

// --- ChapterInfo -------------------------------------------------------------------------------

int ChapterInfo::StartLevel() const { return levelInfos.empty() ? 0 : levelInfos.front()->LevelId; }

// A chapter with fewer than two nodes has no second-to-last one, so the start level stands in,
// which is 0 when there are no nodes.
int ChapterInfo::EndLevel() const {
  return levelInfos.size() < 2 ? StartLevel() : levelInfos[levelInfos.size() - 2]->LevelId;
}

void ChapterInfo::AddUnlockInfo(const std::vector<DecorationInfo*>* list) {
  if (!list) return;
  for (DecorationInfo* deco : *list) {
    decorations.push_back(deco);
    // With two decorations of one name, the list keeps both but the map keeps the later one. The
    // validator refuses such names within a chapter.
    decoration2Level[deco->Name()] = deco;
  }
}

void ChapterInfo::AddFishInfo(const std::vector<FishInfo*>* list) {
  if (list) fishInfos.insert(fishInfos.end(), list->begin(), list->end());
}

void ChapterInfo::SetEntry(VTableChapter::EntryPtr row) {
  entry = std::move(row);
  IsOta = entry->IsOta == 1;
  IsLocked = entry->IsLocked == 1;
  ResPath = entry->Resource;
  BgmRes = entry->BgmRes;
  BoosterId = entry->BoosterId;
  // ParseIdList refuses empty text, so a chapter without fish and one with a malformed list both
  // end up with an empty list.
  fishIdList = ParseIdList(entry->ChapterFish).value_or(std::vector<int>{});
}

// Nodes 1, 2, 3, chest, 4, 5, 6, chest become four groups: three levels, a chest, three levels, a
// chest. Clearing first allows a rebuild, but it destroys the old groups, so pointers to them must
// not be kept across the call.
void ChapterInfo::CalculateGroup(LevelMapLogic& logic) {
  groupInfos.clear();
  const size_t n = levelInfos.size();
  auto single = [&](size_t i) {
    auto group = std::make_unique<GroupInfo>(logic, (levelInfos[i]->LevelId - 1) / GroupInfo::GroupSize);
    group->AddLevel(levelInfos[i]);
    groupInfos.push_back(std::move(group));
  };
  size_t i = 0;
  // The sum is compared instead of n - 2, because n is unsigned and would wrap for a chapter with
  // fewer than two nodes.
  while (i + 2 < n) {
    if (levelInfos[i]->IsRewardLevel()) {
      single(i);
      ++i;
    }
    // Checked content never gets here; the rest become single groups rather than reading past the end.
    if (i + 2 >= n) {
      engine::Log::Error("level count not correct: cur i:" + std::to_string(i));
      break;
    }
    // This is the same formula as in GroupInfo::Contain, so the group's Id matches the levels it
    // holds.
    auto group = std::make_unique<GroupInfo>(logic, (levelInfos[i]->LevelId - 1) / GroupInfo::GroupSize);
    for (size_t k = i; k < i + 3; ++k) group->AddLevel(levelInfos[k]);
    groupInfos.push_back(std::move(group));
    i += 3;
  }
  // The nodes too few to fill a group of three, such as a closing chest, each get a group of their
  // own.
  for (; i < n; ++i) single(i);
}
