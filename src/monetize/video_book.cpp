/*
 * Keeps the count and time of rewarded watches per video key and works out from them the cool-down
 * and the views left today. A rewarded close on the bus leads to WatchOnce, which updates the
 * entry, saves the book and returns the new figures, and these go out as a refresh event. Entries
 * live in video_, with order_ holding the same keys in the order they are saved; the two must
 * change together. Init has to come first, since it supplies the player record, starts listening
 * and loads the saved entries.
 */
#include "monetize/video_book.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/persist/json_text.h"
#include "foundation/persist/prefs_tools.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/video_mgr.h"

namespace monetize {

namespace {

constexpr int kNoCap = std::numeric_limits<int32_t>::max();

// Rounds down for negative times too: -1 gives -(86400 / 86400) = -1, where plain division would
// put it in day 0.
int64_t UtcDay(int64_t seconds) { return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400); }

// Declared once for the program (the registry of preference values is); every read and write goes to
// the current run's store.
DevCore::PrefsTools::Handle<std::string>& Record() {
  static DevCore::PrefsTools::Handle<std::string> value =
      DevCore::PrefsTools::PrefsString(std::string(VideoBook::kRecordKey), nullptr, true);
  return value;
}

// The video key of a slot as the advert layer names it: the slot's name in lower case.
std::string KeyOfSlot(RvSlot slot) {
  std::string key = VideoMgr::ClientSlot(slot);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

// Absent, fractional and out-of-range numbers all give nullopt, so 2147483648 is refused and not
// wrapped to a negative value.
std::optional<int32_t> Int32Member(const engine::Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const int64_t value = it->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

VideoBook& VideoBook::Current() { return KivSDK::GameContext::Current().Get<VideoBook>(); }

void VideoBook::Init(UserData* record) {
  record_ = record;
  // The event carries a slot while the book is keyed by text, hence the conversion. The handler
  // captures this, so it must not outlive the book.
  listener_ = VEventManager::Instance()->Listen<GameEvents::OnRewardedVideoAdClosed>(
      [this](GameEvents::OnRewardedVideoAdClosed& e) { OnRewardedClose(KeyOfSlot(e.Slot), e.IsRewarded); });
  Load();
}

void VideoBook::OnRewardedClose(std::string key, bool rewarded) {
  if (!rewarded) return;
  int remain = -1;
  // Counted before the event is sent, so listeners receive the number of views left after this
  // watch.
  WatchOnce(key, remain);
  VEventManager::Instance()->Send(GameEvents::VideoRefresh::Create(std::move(key), remain, true));
}

// Queries

VTableVideo::EntryPtr VideoBook::GetConfig(std::string_view key) const {
  return VTableManager::Instance().GetVideoByID(key);
}

bool VideoBook::IsOpen(std::string_view key) const {
  VTableVideo::EntryPtr row = GetConfig(key);
  // A key without a table row, or a book without a record, counts as closed.
  return row && record_ && record_->Level() >= row->UnlockLevel;
}

// Picks the row's cap by what the player has bought; a result of 0 means no cap to GetVideoInfo.
int VideoBook::DailyCap(const VTableVideo::Entry& row) const {
  if (!record_ || record_->Members().iaps.empty()) return row.MaxTimesFree;
  const UserDataDerived& d = record_->Derived();
  if (!d.ActivedNormal) return row.MaxTimesSpecial;
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  const float paid = record_->Members().purcharseAccumulation;
  // The comparison is strict: with a threshold of 10, a total of 9.99 takes the "Less" cap and 10
  // the "More" one. A missing config makes the threshold 0.
  if (d.ActivedBeginner || d.ActivedFreeLoop)
    return paid < static_cast<float>(config ? config->SpecialPettyPaid : 0) ? row.MaxTimesSpecialLess
                                                                           : row.MaxTimesSpecialMore;
  return paid < static_cast<float>(config ? config->PettyPaid : 0) ? row.MaxTimesNoSpecialLess
                                                                  : row.MaxTimesNoSpecialMore;
}

void VideoBook::DayCheck(Entity& entity, int64_t now) const {
  const int64_t stampDay = UtcDay(entity.Stamp), today = UtcDay(now);
  if (stampDay > today) {  // the clock went back
    // Moving the stamp to now limits the wait to one full cool-down; a stamp left in the future
    // would add the whole clock difference to it.
    entity.Stamp = static_cast<int32_t>(now);
    entity.Times = 0;
  } else if (stampDay < today) {
    // The stamp stays, so a cool-down begun before midnight keeps running.
    entity.Times = 0;
  }
}

double VideoBook::GetVideoInfo(std::string_view key, int& remainTimes) {
  remainTimes = -1;
  if (!VideoMgr::SlotOf(key)) return -1;
  if (IgnoreCDandLimit) {
    remainTimes = 100;
    return -1;
  }
  auto it = video_.find(key);
  if (it == video_.end() || !it->second.Config) {
    // Not watched yet: with a table row, one view is reported as left and no wait; without a row,
    // none.
    const bool row = GetConfig(key) != nullptr;
    remainTimes = row ? 1 : 0;
    return row ? 0 : -1;
  }
  Entity& entity = it->second;
  const int64_t now = KivSDK::TimeUtils::LocalTimestamp();
  DayCheck(entity, now);
  const VTableVideo::Entry& row = *entity.Config;
  // Zero or less means ready. With WatchCd 300 and a stamp of 1000, the result is 200 at 1100 and
  // -100 at 1400.
  const double cd = row.WatchCd != 0 ? static_cast<double>(int64_t{row.WatchCd} + entity.Stamp - now) : 0.0;
  const int cap = DailyCap(row);
  // Clamped because the cap can fall below the views already counted, for instance after a change
  // of purchases.
  remainTimes = std::max(0, (cap == 0 ? kNoCap : cap) - entity.Times);
  return cd;
}

double VideoBook::GetVideoCD(std::string_view key) {
  int remain = 0;
  return GetVideoInfo(key, remain);
}

double VideoBook::WatchOnce(std::string_view key, int& remainTimes) {
  remainTimes = -1;
  if (!VideoMgr::SlotOf(key)) return -1;
  VTableVideo::EntryPtr row = GetConfig(key);
  if (!row) {
    engine::Log::Warning("[VideoMgr] no \"video\" row for " + std::string(key) + ": the watch is not counted");
    return GetVideoInfo(key, remainTimes);
  }
  const int64_t now = KivSDK::TimeUtils::LocalTimestamp();
  auto it = video_.find(key);
  if (it == video_.end()) {
    it = video_.emplace(std::string(key), Entity{std::string(key), static_cast<int32_t>(now), 0, row}).first;
    order_.emplace_back(key);
  }
  Entity& entity = it->second;
  entity.Config = row;
  // A new entry starts at 0 and becomes 1 on either branch; a watch on another date restarts the
  // count at 1.
  entity.Times = GameUtils::TimeStampIsTargetDate(entity.Stamp, now) ? entity.Times + 1 : 1;
  entity.Stamp = static_cast<int32_t>(now);
  Save();
  return GetVideoInfo(key, remainTimes);
}

// Saving

void VideoBook::Load() {
  const std::string text = Record()->Value();
  if (text.empty()) return;
  video_.clear();
  order_.clear();
  std::string error;
  std::optional<engine::Json> tree = JsonText::Parse(text, &error);
  if (!tree || !tree->is_object() || !tree->contains("list") || !(*tree)["list"].is_array()) {
    engine::Log::Error("[VideoMgr] \"__GameVideoData\" is damaged, its records are dropped: " +
                       (error.empty() ? std::string("no list") : error));
    // The book is already empty here, but the stored text stays until the next save.
    return;
  }
  for (const engine::Json& item : (*tree)["list"]) {
    auto id = item.is_object() ? item.find("ID") : item.end();
    std::optional<int32_t> stamp = item.is_object() ? Int32Member(item, "Stamp") : std::nullopt;
    std::optional<int32_t> times = item.is_object() ? Int32Member(item, "Times") : std::nullopt;
    if (id == item.end() || !id->is_string() || !stamp || !times) {
      engine::Log::Error("[VideoMgr] a damaged video record is dropped: " + JsonText::Print(item));
      continue;
    }
    const std::string key = id->get<std::string>();
    VTableVideo::EntryPtr row = GetConfig(key);
    // Of two records with the same key, the first wins.
    if (!row || video_.contains(key)) continue;  // no row: dropped, gone at the next save
    video_.emplace(key, Entity{key, *stamp, *times, row});
    order_.push_back(key);
  }
}

void VideoBook::Save() {
  engine::Json list = engine::Json::array();
  for (const std::string& key : order_) {
    // at() throws for a key missing from video_, so order_ must never name one.
    const Entity& e = video_.at(key);
    engine::Json item = engine::Json::object();
    item["ID"] = e.ID;
    item["Stamp"] = e.Stamp;
    item["Times"] = e.Times;
    list.push_back(std::move(item));
  }
  engine::Json root = engine::Json::object();
  root["list"] = std::move(list);
  Record()->SetValue(JsonText::Print(root));
}

void VideoBook::Clear() {
  video_.clear();
  order_.clear();
  // Writes an empty list, so the cleared entries do not return at the next load.
  Save();
}

// Prints the entries as stored, without DayCheck, so Times may still belong to an earlier day.
void VideoBook::Dump() const {
  engine::Json list = engine::Json::array();
  for (const std::string& key : order_) {
    const Entity& e = video_.at(key);
    list.push_back({{"ID", e.ID}, {"Stamp", e.Stamp}, {"Times", e.Times}});
  }
  engine::Log::Info("[VideoMgr] " + engine::Json{{"list", list}}.dump(2));
}

}  // namespace monetize
