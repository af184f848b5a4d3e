/*
 * Turns the map tables into chapters and nodes once at start-up, then answers from those indexes.
 * Registration reads the saved group progress, validates, builds, syncs the last level and only
 * then subscribes, since the later steps rely on the earlier ones. Levels, section chests and the
 * closing master node share one id space, so one pair of indexes serves them all. The synced level
 * and group progress lag behind the player's record, and the difference is what the map still has
 * to animate. Map bundles are requested one chapter ahead, or in bulk for chapters already
 * reached.
 */
#include "levelmap/level_map_logic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/core/game_event_component.h"
#include "foundation/persist/prefs_tools.h"
#include "gamedata/service_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_context.h"
#include "online/social_props.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

namespace {
// Declared once: the values read and write the current engine's preference store.
DevCore::IPrefsTools<int>& CurrentGroupIdPref() {
  // A function static, so the preference object is made on the first call and not while the
  // program loads.
  static const auto value =
      DevCore::PrefsTools::PrefsInt(std::string(LevelMapLogic::KEY_CURRENT_GROUP_ID), nullptr, true);
  return *value;
}
DevCore::IPrefsTools<int>& CurrentGroupProgressPref() {
  static const auto value =
      DevCore::PrefsTools::PrefsInt(std::string(LevelMapLogic::KEY_CURRENT_GROUP_PROGRESS), nullptr, true);
  return *value;
}
}  // namespace

// --- start-up ----------------------------------------------------------------------------------

void LevelMapLogic::registerEvents() {
  // Loaded before the sync below, which compares the stored group id with the group of the
  // player's level.
  currentGroupId_ = CurrentGroupIdPref().Value();
  currentGroupProgress_ = CurrentGroupProgressPref().Value();
  record_ = LevelMapContext::Instance()->record;
  // The build dereferences every section it looks up, so it starts only when validation returns no
  // problem.
  refused_ = record_ ? ValidateJourney(VTableManager::Instance())
                     : std::vector<JourneyProblem>{{"", "", "no player record to build the journey for"}};
  if (!refused_.empty()) {
    // Nothing is built and nothing is heard: every lookup answers none.
    LogJourneyProblems(refused_);
    engine::Log::Error("[LevelMapLogic] the journey was not built: the start-up cannot go on");
    // Record() dereferences this pointer without a test. Null is the mark that makes
    // GetCurrentChapter, OnApplyOtherUserData and DownloadOTAChapters do nothing after a refusal.
    record_ = nullptr;
    return;
  }
  BuildIndexes();
  // Has to follow the build, because the group of a level is assembled from the node index.
  SyncLevelData(Record().Level(), true);

  VGameEventComponent* bus = GetEventComp();
  bus->Listen<GameEvents::OnLevelClear>([this](GameEvents::OnLevelClear& e) {
    if (e.Data) OnProcessLevelClear(*e.Data);
  });
  bus->Listen<GameEvents::SwitchToLevelMap>([this](GameEvents::SwitchToLevelMap& e) { OnLoadChapter(e.locateLevel()); });
  // The map hides while a full-screen dialog covers it.
  auto stackChanged = [this](auto&) { OnDialogStackChanged(VUIManager::Instance()->HaveFullScreenDialogOpening()); };
  // Both events share one handler that asks the UI manager for the present state, so neither a pop
  // nor a push has to be counted here.
  bus->Listen<VUIEvents::DialogWillPop>(stackChanged);
  bus->Listen<VUIEvents::DialogPushFinish>(stackChanged);
  bus->Listen<LevelMapEvents::RefreshLevel>(
      [](LevelMapEvents::RefreshLevel& e) { LevelMapContext::Instance()->Scene().Refresh(e.levelId); });
  // A change of the social login concerns no single level, hence 0, which refreshes every group
  // point.
  bus->Listen<VSocialProps::IsFBLoggedIn>(
      [](VSocialProps::IsFBLoggedIn&) { LevelMapContext::Instance()->Scene().Refresh(0); });
  bus->Listen<GameEvents::LoginFinished>([this](GameEvents::LoginFinished& e) { OnLoginFinished(e.loginWithLocal); });
  bus->Listen<GameEvents::OnApplyOtherUserData>([this](GameEvents::OnApplyOtherUserData&) { OnApplyOtherUserData(); });
  bus->Listen<LevelMapEvents::OneKeyTakeDecorationReward>(
      [this](LevelMapEvents::OneKeyTakeDecorationReward& e) { OnOnkeyTakeDecorationReward(e); });
  bus->Listen<LevelMapEvents::TakeChapterDecorationRewardByLevel>(
      [this](LevelMapEvents::TakeChapterDecorationRewardByLevel& e) { OnTakeChapterDecorationRewardByLevel(e); });
  bus->Listen<LevelMapEvents::DecorationStateRefresh>(
      [this](LevelMapEvents::DecorationStateRefresh& e) { OnRefreshDecorationReward(e.deco); });
}

// The order matters: BuildChapter looks up the fish and decoration lists and reads maxLevelId_. If
// the chapters came first, those lookups would return null and the chapters would stay without
// their unlocks.
void LevelMapLogic::BuildIndexes() {
  const VTableManager& tables = VTableManager::Instance();
  maxLevelId_ = VTableUtil::MaxLevelID();
  for (const auto& row : tables.GetFish().entries()) {
    // The vector owns the record and the index keeps a raw pointer. The pointer survives growth of
    // the vector because only the unique_ptr moves, not the record.
    fishRecords_.push_back(std::make_unique<FishInfo>(*this, row));
    level2FishInfo_[row->UnlockLevel].push_back(fishRecords_.back().get());
  }
  for (const auto& row : tables.GetDecoration().entries()) {
    decorationRecords_.push_back(std::make_unique<DecorationInfo>(*this, row));
    level2UnlockInfo_[row->UnlockLevel].push_back(decorationRecords_.back().get());
  }
  const auto& decorations = tables.GetDecoration().entries();
  // Taken from the first row in table order, not by searching for the lowest level; 0 when the
  // table is empty.
  firstDecorationUnlockLevel_ = decorations.empty() ? 0 : decorations.front()->UnlockLevel;
  const auto& chapters = tables.GetChapter().entries();
  for (size_t i = 0; i < chapters.size(); ++i) BuildChapter(*chapters[i], i == 0, i + 1 == chapters.size());

}

// Lays out a chapter as its levels in order, a chest after each section's last level and, in the
// last chapter, one master node at the end. Nodes are owned by nodes_, while the chapter and the
// indexes hold raw pointers to them.
void LevelMapLogic::BuildChapter(const VTableChapter::Entry& row, bool first, bool last) {
  const VTableManager& tables = VTableManager::Instance();
  auto owned = std::make_unique<ChapterInfo>(row.Id);
  ChapterInfo* chapter = owned.get();
  // A fish table without unlock level -1 leaves chapter 1 without fish from the start.
  if (first) chapter->AddFishInfo(GetFishInfoByLevel(-1));
  // Position inside the chapter, running on across sections and counting chests. With sections
  // 1-10 and 11-20, level 10 gets 9, its chest 10 and level 11 gets 11.
  int counter = 0;
  for (int sectionId = row.BeginSection; sectionId <= row.EndSection; ++sectionId) {
    auto section = tables.GetSectionByID(sectionId);
    for (int id = section->BeginLevel; id <= section->EndLevel; ++id) {
      auto node = std::make_unique<LevelInfo>(*this, counter++, id, row.Id, LevelInfo::LevelType::Normal,
                                              id == section->EndLevel, nullptr);
      // Unlocks are keyed by the level reached, which is one past the level cleared. A chapter of
      // levels 21-40 therefore collects the unlocks of 22 to 41, and those of 21 belong to the
      // chapter before it.
      chapter->AddUnlockInfo(GetDecorationByLevel(id + 1));
      chapter->AddFishInfo(GetFishInfoByLevel(id + 1));
      Enter(node.get(), chapter);
      nodes_.push_back(std::move(node));
    }
    // The chest id joins chapter and level: chapter 2 with a section ending at 40 gives 200040.
    // GetRewardLevelInfo and GetAvailableChapterByLvId compute the same number, so the formula
    // must change in all three places together.
    auto chest = std::make_unique<LevelInfo>(*this, counter++, row.Id * BONUS_BASE + section->EndLevel, row.Id,
                                             LevelInfo::LevelType::LevelChest, false, section);
    Enter(chest.get(), chapter);
    nodes_.push_back(std::move(chest));
  }
  if (last) {
    // The master node takes the first id after the last normal level, so that id also resolves to
    // the last chapter.
    auto master = std::make_unique<LevelInfo>(*this, counter, maxLevelId_ + 1, row.Id, LevelInfo::LevelType::Master,
                                              false, nullptr);
    Enter(master.get(), chapter);
    nodes_.push_back(std::move(master));
  }
  chapter->SetEntry(tables.GetChapterByID(row.Id));
  // Runs after all nodes are entered, so lookups by level already find them. The lookup by chapter
  // id does not know this chapter until the next line.
  chapter->CalculateGroup(*this);
  chapId2ChapInfo_[row.Id] = chapter;
  chapters_.push_back(std::move(owned));
}

// Chests and the master node pass through here too, which is why the lookups by level also accept
// their ids.
void LevelMapLogic::Enter(LevelInfo* node, ChapterInfo* chapter) {
  chapter->AddLevelInfo(node);
  lvId2ChapInfo_[node->LevelId] = chapter;
  lvId2LvInfo_[node->LevelId] = node;
}

// Needs a record. The lookups below reach it only after finding a chapter or chest, which cannot
// happen when the build was refused.
UserData& LevelMapLogic::Record() const { return *record_; }

// --- lookups -----------------------------------------------------------------------------------

namespace {
// Uses find and not operator[], which would insert an empty entry for each unknown key and could
// not be called on a const map.
template <class Map>
auto FindOrNull(const Map& map, int key) -> typename Map::mapped_type {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}
// Returns the address of the stored list, not a copy. A key without entries gives null, so callers
// test the pointer before the list.
template <class Map>
auto FindList(const Map& map, int key) -> const typename Map::mapped_type* {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

ChapterInfo* LevelMapLogic::GetChapInfoByChapId(int chapterId) const { return FindOrNull(chapId2ChapInfo_, chapterId); }
ChapterInfo* LevelMapLogic::GetChapInfoByLvId(int levelId) const { return FindOrNull(lvId2ChapInfo_, levelId); }
LevelInfo* LevelMapLogic::GetLvInfoByLvId(int levelId) const { return FindOrNull(lvId2LvInfo_, levelId); }

const std::vector<DecorationInfo*>* LevelMapLogic::GetDecorationByLevel(int level) const {
  return FindList(level2UnlockInfo_, level);
}

const std::vector<FishInfo*>* LevelMapLogic::GetFishInfoByLevel(int level) const {
  return FindList(level2FishInfo_, level);
}

// Finds a chest only when the level closes a section: in chapter 2, level 40 leads to 200040,
// while 39 leads to 200039, which no node has. Levels past the end are clamped, so they yield the
// chest of the last level.
LevelInfo* LevelMapLogic::GetRewardLevelInfo(int level) const {
  level = std::min(level, maxLevelId_);
  ChapterInfo* chapter = GetChapInfoByLvId(level);
  return chapter ? GetLvInfoByLvId(level + BONUS_BASE * chapter->Id()) : nullptr;
}

// Holds the player in the previous chapter until the chest before the new one is taken. If chapter
// 3 starts at 41, the chest is (3 - 1) * 100000 + 41 - 1 = 200040; untaken, the answer is the
// chapter of level 40. This relies on consecutive chapter ids. Chapter 1 has no chest before it
// and is exempt.
ChapterInfo* LevelMapLogic::GetAvailableChapterByLvId(int level) const {
  level = std::min(level, maxLevelId_);
  ChapterInfo* chapter = GetChapInfoByLvId(level);
  if (chapter && chapter->Id() != 1 && chapter->StartLevel() == level &&
      !Record().IsSectionRewardTaken((chapter->Id() - 1) * BONUS_BASE + level - 1))
    return GetChapInfoByLvId(level - 1);
  return chapter;
}

// The first chapter found is kept and returned while the field is set, even if the player's level
// has moved on. A null result is looked up again on the next call.
ChapterInfo* LevelMapLogic::GetCurrentChapter() {
  if (!currentChapter_ && record_) currentChapter_ = GetAvailableChapterByLvId(Record().Level());
  return currentChapter_;
}

// Group ids count from 0 here. With groups of three, level 7 gives (7 - 1) / 3 = 2 and the nodes
// 7, 8 and 9. Ids without a node are skipped, so the group at the end of the journey can be
// shorter.
std::unique_ptr<GroupInfo> LevelMapLogic::GetGroupInfoByLevel(int level) {
  if (level <= 0) return nullptr;
  auto group = std::make_unique<GroupInfo>(*this, (level - 1) / GroupInfo::GroupSize);
  for (int k = 1; k <= GroupInfo::GroupSize; ++k)
    if (LevelInfo* node = GetLvInfoByLvId(group->Id * GroupInfo::GroupSize + k)) group->AddLevel(node);
  return group;
}

bool LevelMapLogic::IsChpaterEnd(int level) const {
  ChapterInfo* chapter = GetChapInfoByLvId(level);
  return chapter && chapter->EndLevel() == level;
}

// Chests and the master node are built with the flag off, so this is true just for the last normal
// level of a section.
bool LevelMapLogic::IsSectionEnd(int levelId) const {
  LevelInfo* node = GetLvInfoByLvId(levelId);
  return node && node->IsSectionEnd;
}

bool LevelMapLogic::HasUnlockAt(int level, bool countFish) const {
  const auto* decorations = GetDecorationByLevel(level);
  if (decorations && !decorations->empty()) return true;
  const auto* fish = countFish ? GetFishInfoByLevel(level) : nullptr;
  return fish && !fish->empty();
}

// Compares with the synced level, not the record's, so an unlock appears when the map catches up.
// On the exact level it stays locked while three stars of the group are still to be shown. Not
// const, because GetGroupLeftStar may store a new group.
bool LevelMapLogic::IsUnlockedAt(int unlockLevel) {
  if (lastLevel_ == unlockLevel) return GetGroupLeftStar(unlockLevel) != 3;
  return unlockLevel < lastLevel_;
}

// --- group progress ----------------------------------------------------------------------------

int LevelMapLogic::GetSafeLevel(int level) const {
  // Steps back one level while the chest in between is untaken: at 41 with chest 200040 waiting,
  // the result is 40. At 42 the level before closes no section, so 42 stays.
  LevelInfo* chest = GetRewardLevelInfo(level - 1);
  return chest && !Record().IsSectionRewardTaken(chest->LevelId) ? level - 1 : level;
}

void LevelMapLogic::SyncLevelData(int level, bool safe) {
  if (safe) level = GetSafeLevel(level);
  SyncGroupLeftStar(level);
  lastLevel_ = level;
}

// Marks all progress of the level's group as already shown, so nothing is left to animate for it.
// Unlike GetGroupLeftStar it also accepts an earlier group, which a switch to other user data can
// require. Levels of 0 or less change nothing.
void LevelMapLogic::SyncGroupLeftStar(int level) {
  std::unique_ptr<GroupInfo> group = GetGroupInfoByLevel(level);
  if (!group) return;
  if (group->Id != currentGroupId_) SetCurrentGroupId(group->Id);
  SetCurrentGroupProgress(group->Progress());
}

// Counts the stars gained but not yet shown: progress 2 with 1 consumed gives 1. It is not a pure
// query, since asking about a later group makes that group current.
int LevelMapLogic::GetGroupLeftStar(int level) {
  std::unique_ptr<GroupInfo> group = GetGroupInfoByLevel(level);
  if (!group) {
    engine::Log::Warning("[LevelMapLogic]group.Progress group == null");
    return 0;
  }
  if (group->Id < currentGroupId_) {
    engine::Log::Warning("[LevelMapLogic]group.Progress - group.Id < CurrentGroupId");
    return 0;
  }
  if (group->Id > currentGroupId_) {
    // Entering a later group starts its consumed count at 0, so all its progress counts as
    // unshown.
    SetCurrentGroupId(group->Id);
    SetCurrentGroupProgress(0);
  }
  return group->Progress() - currentGroupProgress_;
}

bool LevelMapLogic::HaveStarLeft(const GroupInfo& group) const {
  return group.Id == currentGroupId_ && currentGroupProgress_ < group.Progress();
}

bool LevelMapLogic::HaveStarLeftInPrelevel(const GroupInfo& group) const {
  if (group.Id == 1) return false;
  // A reward group is placed by its chest's level: 200040 % 100000 = 40, and (40 - 1) / 3 = 13 is
  // the group holding level 40. Other groups take the id before their own.
  const int before = group.IsRewardLevel()
                         ? (group.RewardLevel()->LevelId % BONUS_BASE - 1) / GroupInfo::GroupSize
                         : group.Id - 1;
  return before == currentGroupId_ && currentGroupProgress_ < GroupInfo::GroupSize;
}

void LevelMapLogic::SetCurrentGroupId(int id) {
  currentGroupId_ = id;
  CurrentGroupIdPref().SetValue(id);
}

void LevelMapLogic::SetCurrentGroupProgress(int progress) {
  currentGroupProgress_ = progress;
  CurrentGroupProgressPref().SetValue(progress);
}

// --- events and map bundles --------------------------------------------------------------------

void LevelMapLogic::OnProcessLevelClear(const GamePlayData& play) {
  // Daily and master plays are not steps of the journey, so they announce no chapter.
  if (play.IsDaily() || play.IsMaster()) return;
  const int id = play.LevelId;
  ChapterInfo* chapter = GetAvailableChapterByLvId(id);
  // With an EndLevel of 40, clearing 39 already passes this test, and so does clearing 40.
  if (chapter && id + 1 >= chapter->EndLevel())
    GetEventComp()->Send(LevelMapEvents::OnChapterUnlock::Create(chapter->Id() + 1));
}

void LevelMapLogic::OnLoadChapter(int level) {
  engine::Log::Info("[LevelMapLogic]SwitchToLevelMap" + std::to_string(level));
  if (level == -1) return;
  // Prefetches for the chapter after the one being opened, judged by the available chapter, so an
  // untaken chest still counts as the earlier chapter.
  if (ChapterInfo* chapter = GetAvailableChapterByLvId(level)) CheckOTARes(chapter->Id());
}

void LevelMapLogic::OnLoginFinished(bool loginWithLocal) {
  if (!loginWithLocal) OnApplyOtherUserData();
}

void LevelMapLogic::OnApplyOtherUserData() {
  // The record may now hold a lower level, so the group and last level are synced afresh and not
  // only moved forward.
  if (record_) SyncLevelData(Record().Level(), true);
}

void LevelMapLogic::OnDialogStackChanged(bool haveFullScreenDialog) {
  LevelMapContext::Instance()->Scene().SetVisible(!haveFullScreenDialog);
}

void LevelMapLogic::CheckOTARes(int chapterId) {
  ChapterInfo* next = GetChapInfoByChapId(chapterId + 1);
  if (!next) {
    engine::Log::Info("[LevelMapLogic]no more next chapter");
    return;
  }
  engine::Log::Info("[LevelMapLogic]try check next chapter" + std::to_string(next->Id()));
  if (next->IsOta) RequestIfNeeded(*next);
}

// Catches up on each OTA chapter whose first level the player has reached, whereas CheckOTARes
// looks just one chapter ahead.
void LevelMapLogic::DownloadOTAChapters() {
  engine::Log::Info("[LevelMapLogic] DownloadOTAChapters");
  if (!record_) return;
  for (const auto& chapter : chapters_)
    if (chapter->IsOta && chapter->StartLevel() <= Record().Level()) RequestIfNeeded(*chapter);
}

void LevelMapLogic::RequestIfNeeded(const ChapterInfo& chapter) {
  const std::string id = std::to_string(chapter.Id());
  engine::Log::Info("[LevelMapLogic] chapter" + id + "'s asset is ota");
  IRemoteAssets& assets = LevelMapContext::Instance()->RemoteAssets();
  const RemoteAssetState state = assets.GetRemoteAssetStatus(chapter.ResPath);
  engine::Log::Info("[LevelMapLogic] chapter" + id + "'s asset state is " + RemoteAssetStateName(state));
  // A bundle that is waiting, downloading or downloaded is left alone, so repeated calls for a
  // chapter do not request it twice.
  if (state != RemoteAssetState::NeedToDownload) return;
  engine::Log::Info("[LevelMapLogic] request for download:" + chapter.ResPath);
  assets.RequestForDownload(chapter.ResPath);
}

void LevelMapLogic::Dump() const {
  // Logs the nodes of whichever chapter holds level 81, chests included, with the type as a
  // number. Without that level it logs nothing.
  ChapterInfo* chapter = GetChapInfoByLvId(81);
  if (!chapter) return;
  for (const LevelInfo* node : chapter->GetLevelInfos())
    engine::Log::Info("chapter: " + std::to_string(chapter->Id()) + ", " + std::to_string(node->LevelId) + ", " +
                      std::to_string(static_cast<int>(node->Type)));
}
