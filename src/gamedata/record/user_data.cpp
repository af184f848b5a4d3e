/*
 * Keeps the player's items, level and personal fields, and funnels changes through a few methods.
 * AddItem and CostItem end in SetItemCount, which clamps, stores and notifies; UnlockLevel and
 * GMSetLevel clamp differently and both end in AfterLevelChange. Rules, clocks and hooks come from
 * the environment given at construction, and any of them may be absent, which is checked at use.
 */
#include "gamedata/record/user_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "foundation/persist/kiv_serialization.h"
#include "foundation/persist/json_text.h"

UserData::UserData(RecordEnvironment environment) : env_(std::move(environment)) {
  versionMap.SetDeviceId(env_.deviceId);
  SetVersionCode(env_.versionCode);
  m_.dailyRewrd.owner = this;
}

// --- record ------------------------------------------------------------------------------------

void UserData::Init() {
  MainUserDataBase::Init();
  // Every member back to a new player's, the shop's and the daily challenge's among them; the
  // decoration chapter stays.
  int decorChapter = m_.decorChapter;
  m_ = UserDataMembers{};
  m_.decorChapter = decorChapter;
  // Replacing the members above also replaced this back pointer, so it has to be set again.
  m_.dailyRewrd.owner = this;
  derived_ = UserDataDerived{};
  InitDailyChallenge();
  m_.groupId = env_.groupId ? env_.groupId() : 0;
  // Set directly: a new player's coins are no change anyone is told about.
  m_.itemInfos[ItemType::COIN].Count = env_.rules ? env_.rules->NewPlayerGold() : 0;
  m_.createTime = ServerTimestamp();
  m_.decorationTimeStamp = LocalTimestamp();
}

void UserData::GMClean() {
  Init();
  MarkDirty();
}

int64_t UserData::ServerTimestamp() const {
  return env_.serverTimestamp ? env_.serverTimestamp() : KivSDK::TimeUtils::ServerTimestamp();
}
int64_t UserData::LocalTimestamp() const {
  return env_.localTimestamp ? env_.localTimestamp() : KivSDK::TimeUtils::LocalTimestamp();
}

// --- items -------------------------------------------------------------------------------------

UserData::ItemInfo& UserData::GetItemInfo(ItemType type) {
  // Indexing inserts an entry for a kind not yet held, so even a plain count query can grow the
  // map; the type is stamped each time because a new entry does not know its key.
  ItemInfo& info = m_.itemInfos[type];
  info.Type = type;
  return info;
}

void UserData::SetItemCount(ItemType type, int64_t count, std::string_view reason) {
  ItemInfo& info = GetItemInfo(type);
  // Copied before the store, because info refers to the live entry and listeners need both counts.
  int64_t before = info.Count;
  info.Count = std::max<int64_t>(count, 0);
  // The flag is set here and not cleared when the count falls to 0, so it tells whether the item
  // was ever owned.
  if (static_cast<int32_t>(count) > 0) info.LockStatus = true;
  OnItemChanged.Raise(type, before, info.Count, reason);
}

void UserData::AddItem(ItemType type, int64_t count, std::string_view reason) {
  if (count <= 0) return;
  int64_t owned = GetItemCount(type);
  // Saturates rather than wrapping to a negative count.
  int64_t total = owned > std::numeric_limits<int64_t>::max() - count ? std::numeric_limits<int64_t>::max() : owned + count;
  SetItemCount(type, total, reason);
}

void UserData::CostItem(ItemType type, int64_t count, std::string_view reason) {
  if (count <= 0) return;
  // Spending more than is owned is not refused: 30 owned minus 50 gives -20, which SetItemCount
  // stores as 0. Callers must check the balance first.
  SetItemCount(type, GetItemCount(type) - count, reason);
}

void UserData::SetItemHistoryStatus(ItemType type, int count) {
  if (count > 0) GetItemInfo(type).LockStatus = true;
}

// An unknown name silently becomes COIN, so a caller that must tell the two apart needs
// ItemTypeFromName.
ItemType UserData::GetItemTypeByName(std::string_view name) { return ItemTypeFromName(name).value_or(ItemType::COIN); }

void UserData::DumpItem() {
  std::string text;
  for (const auto& [type, info] : m_.itemInfos) {
    engine::Json fields = {{"Type", static_cast<int>(type)}, {"Count", info.Count}, {"LockStatus", info.LockStatus}};
    // Looked up with find so that dumping adds no entries to the older map.
    auto legacy = m_.items.find(type);
    text += ItemTypeName(type) + ":" + JsonText::Print(fields) +
            " old:" + std::to_string(legacy == m_.items.end() ? 0 : legacy->second) + "\n";
  }
  engine::Log::Info(text);
}

// --- level and score ---------------------------------------------------------------------------

int UserData::MaxLevelID() const { return env_.rules ? env_.rules->MaxLevelID() : 0; }

// A level below 1 is corrected in the record itself, not just in the answer, which is why this is
// not const.
int UserData::Level() {
  if (m_.level < 1) m_.level = 1;
  return m_.level;
}

// The lower bound is applied last, so the answer is 1 even when there are no rules and the cap is
// 0. With a cap of 50, 80 gives 50 and -3 gives 1.
int UserData::GetSafeLevelID(int level) const { return std::max(1, std::min(level, MaxLevelID())); }

void UserData::UnlockLevel(int level) {
  int current = Level();
  // A request below the current level keeps the current one; the cap is one past the last level,
  // so with 50 levels a request for 60 stores 51.
  m_.level = std::min(std::max(level, current), MaxLevelID() + 1);
  AfterLevelChange(m_.level);
}

void UserData::GMSetLevel(int level) {
  // Unlike UnlockLevel this ignores the current level, so it can also move the player back.
  m_.level = std::max(std::min(level, MaxLevelID() + 1), 1);
  AfterLevelChange(m_.level);
}

// Runs even when the clamped level equals the old one, so listeners must accept repeats. They are
// called before the pack and daily challenge steps and cannot count on the results of those.
void UserData::AfterLevelChange(int level) {
  OnLevelChanged.Raise(level);
  if (env_.features) env_.features->TryActivePacks(*this);
  TryOpenDailyChallengeFunction();
  MarkDirty();
}

void UserData::SetScore(int score) {
  m_.score = score;
  MarkDirty();
}

// --- social, names and flags -------------------------------------------------------------------

void UserData::SetUnlessEmpty(std::string& member, std::string_view value) {
  if (value.empty()) return;
  member = value;
  MarkDirty();
}

void UserData::SetRefererRwdSended(bool sent) {
  m_.refererRwdSended = sent;
  MarkDirty();
}

void UserData::SetFBBindRwdCollected(bool collected) {
  m_.socialBindRwdCollected = collected;
  MarkDirty();
}

void UserData::SetUserName(std::string_view name) {
  // An unchanged name returns early and does not mark the record dirty.
  if (m_.userName == name) return;
  m_.userName = name;
  MarkDirty();
}

void UserData::SwitchAdStatus() {
  derived_.noAd = !derived_.noAd;
  MarkDirty();
}

void UserData::SyncGroupId() {
  if (env_.syncGroupId) env_.syncGroupId(m_.groupId);
}
