// Sections, tutorial steps, decorations, activities and the login reward record.
#include <algorithm>

#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "gamedata/record/user_data.h"

using KivSDK::TimeUtils;

// --- sections ----------------------------------------------------------------------------------

int64_t UserData::GetSectionCompleteTimestamp(int sectionId) const {
  // A result of 0 means no completion time is stored for the section.
  auto it = m_.sectionCompleteTimestamp.find(sectionId);
  return it == m_.sectionCompleteTimestamp.end() ? 0 : it->second;
}

bool UserData::IsSectionRewardTaken(int levelId) const {
  return std::find(m_.sectionReward.begin(), m_.sectionReward.end(), levelId) != m_.sectionReward.end();
}

void UserData::SetSectionRewardTaken(int levelId) {
  // Appends without a lookup, which is enough for IsSectionRewardTaken, since that only asks
  // whether the id occurs.
  m_.sectionReward.push_back(levelId);
  MarkDirty();
}

// --- tutorial ----------------------------------------------------------------------------------

bool UserData::GetIntroState(const std::string& id) {
  // Asking is also a write: an unknown id is inserted as unfinished. The record is marked dirty
  // only for that first question, so later reads cost no save.
  auto [it, added] = m_.introdatas.try_emplace(id, false);
  if (added) MarkDirty();
  return it->second;
}

void UserData::FinishIntro(const std::string& id) {
  m_.introdatas[id] = true;
  engine::Log::Info("FinishIntro:" + id);
  MarkDirty();
}

void UserData::ResetIntros() {
  m_.introdatas.clear();
  MarkDirty();
}

// --- decorations -------------------------------------------------------------------------------

bool UserData::VerifyDecorChapter(int chapterId, bool modify, int& oldChapter) {
  // Set before the comparison, so the caller gets the previous chapter whatever the outcome. With
  // 3 stored, asking for 4 with `modify` returns true, hands back 3 and stores 4; asking for 4
  // again returns false.
  oldChapter = m_.decorChapter;
  if (m_.decorChapter >= chapterId) return false;
  if (modify) m_.decorChapter = chapterId;
  return true;
}

bool UserData::IsDecoRewardTaken(int id) const {
  auto it = m_.decorationRewrad.find(id);
  // An entry may exist and still be untaken, because ClearDecoRewardCD keeps the ids and only
  // lowers their flags.
  return it != m_.decorationRewrad.end() && it->second;
}

// Seconds left until the midnight that follows the stored time. Adding 86400 moves into the next
// day and the cut to its start gives the midnight: stored at 15:00 and asked at 20:00 the same
// day, 14400 remain.
int64_t UserData::GetDecoRewardCD() const {
  // Turns negative once that midnight has passed.
  auto midnight = TimeUtils::GetStartOfTheDay(m_.decorationTimeStamp + 86400);
  return (midnight - TimeUtils::ToLocalDateTime(LocalTimestamp())).count();
}

void UserData::ClearDecoRewardCD() {
  m_.decorationTimeStamp = LocalTimestamp();
  for (auto& [id, taken] : m_.decorationRewrad) taken = false;
}

// --- activities and login reward ---------------------------------------------------------------

UserData::ActivityData* UserData::GetActivityData(const std::string& name) {
  auto it = m_.activityDatas.find(name);
  return it == m_.activityDatas.end() ? nullptr : &it->second;
}

UserData::ActivityData* UserData::TryGetActivityData(const std::string& name,
                                                     const std::function<ActivityData()>& factory) {
  // A stored activity wins, so the factory runs only when the name is absent.
  if (ActivityData* stored = GetActivityData(name)) return stored;
  if (!factory) return nullptr;
  return &m_.activityDatas.emplace(name, factory()).first->second;
}

void UserData::SetDailyRewrd(DailyRewardData data) {
  m_.dailyRewrd = data;
  // Assigned after the copy, which brings along whatever owner `data` had; later changes must mark
  // this record dirty and use its clock.
  m_.dailyRewrd.owner = this;
}

namespace user_data_types {

// The copy carries just the four fields assigned here; its other fields keep their defaults, and
// this record keeps its own CurrentScore, CurrentLevel and endTimeStamp. Rank goes back to -1, its
// default, because 0 would differ from a fresh record.
ActivityData ActivityData::Clear() {
  ActivityData finished;
  finished.Score = Score;
  finished.Rank = Rank;
  finished.groupId = groupId;
  finished.startTimeStamp = startTimeStamp;
  Score = 0;
  Rank = -1;
  groupId.clear();
  startTimeStamp = 0;
  return finished;
}

void DailyRewardData::MarkDirty() const {
  // A record without an owner can still be changed; there is just nothing to mark.
  if (owner) owner->MarkDirty();
}

void DailyRewardData::Take(int takeable, int64_t time) {
  ++TakeCount;
  LastTakeTime = time;
  TakeableCount = takeable;
  MarkDirty();
}

void DailyRewardData::TryReset() {
  if (TakeCount != 0) {
    // The owner's clock is preferred, so the day is judged by the same time as the rest of its
    // record.
    int64_t now = owner ? owner->LocalTimestamp() : TimeUtils::LocalTimestamp();
    // Compares midnights, not elapsed time: a take at 23:50 is reset at 00:10, while one at 00:10
    // still counts at 23:50. A clock set back to an earlier day resets nothing.
    if (TimeUtils::GetStartOfTheDay(LastTakeTime) < TimeUtils::GetStartOfTheDay(now)) TakeCount = 0;
  }
  MarkDirty();
}

std::chrono::local_seconds DailyRewardData::GetLasttakeTime() const { return TimeUtils::ToLocalDateTime(LastTakeTime); }

void DailyRewardData::GMTool(int takeable, int64_t time) {
  TakeCount = 0;
  LastTakeTime = time;
  TakeableCount = takeable;
  MarkDirty();
}

// Moves one reward from takeable to taken: counts of 2 takeable and 1 taken become 1 and 2. With
// none left it changes nothing and leaves the record unmarked.
void DailyRewardData::GMToolNext(int64_t time) {
  if (TakeableCount <= 0) return;
  ++TakeCount;
  LastTakeTime = time;
  --TakeableCount;
  MarkDirty();
}

}  // namespace user_data_types

bool UserData::IsMailPaid(const std::string& id) const {
  return std::find(m_.paidMails.begin(), m_.paidMails.end(), id) != m_.paidMails.end();
}

void UserData::AddPaidMails(const std::vector<std::string>& ids) {
  bool added = false;
  for (const std::string& id : ids) {
    // IsMailPaid searches the list being extended, so an id repeated within `ids` is also added
    // once.
    if (id.empty() || IsMailPaid(id)) continue;
    m_.paidMails.push_back(id);
    added = true;
  }
  // New ids go to the back, so trimming at the front drops the oldest. With two ids over the
  // limit, the first two go.
  if (m_.paidMails.size() > kPaidMailsKept)
    m_.paidMails.erase(m_.paidMails.begin(), m_.paidMails.end() - static_cast<std::ptrdiff_t>(kPaidMailsKept));
  if (added) MarkDirty();
}
