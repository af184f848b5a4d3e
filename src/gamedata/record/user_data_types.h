// The nested records of the player record, each with its members' keys in the save file.
#pragma once

#include <cstdint>
#include <chrono>
#include <string>
#include <tuple>

#include "foundation/persist/vsd.h"
#include "gamedata/record/item_type_names.h"

class UserData;

namespace user_data_types {

// One item kind: its count and whether the player has ever owned it (booster buttons show it unlocked).
struct ItemInfo {
  ItemType Type = ItemType::NONE;  // not saved: set on every lookup
  int64_t Count = 0;
  bool LockStatus = false;

  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("Count", &ItemInfo::Count, VSD{.key = "c"}),
                      Field("LockStatus", &ItemInfo::LockStatus, VSD{.key = "ls"})};
  }
};

// The login reward record. Its changes mark the record that owns it dirty.
struct DailyRewardData {
  int TakeCount = 0;
  int64_t LastTakeTime = 0;
  int TakeableCount = 0;
  UserData* owner = nullptr;  // not saved

  void Take(int takeable, int64_t time);
  // Starts the count again on a later local day than the last take; marks dirty either way.
  void TryReset();
  std::chrono::local_seconds GetLasttakeTime() const;
  void GMTool(int takeable, int64_t time);
  void GMToolNext(int64_t time);

  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("TakeCount", &DailyRewardData::TakeCount, VSD{.key = "a"}),
                      Field("LastTakeTime", &DailyRewardData::LastTakeTime, VSD{.key = "b"}),
                      Field("TakeableCount", &DailyRewardData::TakeableCount, VSD{.key = "c"})};
  }

 private:
  void MarkDirty() const;
};

// One purchase (the shop owns the meaning of these).
struct IAPRecord {
  int64_t ts = 0;
  int id = 0;
  std::string v;

  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("ts", &IAPRecord::ts), Field("id", &IAPRecord::id), Field("v", &IAPRecord::v)};
  }
};

// One timed pack offer.
struct PackInfo {
  enum State { ACTIVE = 0, BUYED = 1, EXPIRED = 2 };
  int64_t st = 0;
  int64_t ed = 0;
  State state = ACTIVE;

  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("st", &PackInfo::st), Field("ed", &PackInfo::ed), Field("state", &PackInfo::state)};
  }
};

// A dated activity's standing.
struct ActivityData {
  int Score = 0;
  int Rank = -1;
  int CurrentScore = 0;
  int CurrentLevel = 0;
  std::string groupId;
  int64_t startTimeStamp = 0;
  int64_t endTimeStamp = 0;

  void SaveRank(int rank, std::string group) {
    Rank = rank;
    groupId = std::move(group);
  }
  // A copy of the finished standing; this record starts over (score, rank, group and start).
  ActivityData Clear();

  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("Score", &ActivityData::Score, VSD{.key = "score"}),
                      Field("Rank", &ActivityData::Rank, VSD{.key = "rank"}),
                      Field("CurrentScore", &ActivityData::CurrentScore, VSD{.key = "currentScore"}),
                      Field("CurrentLevel", &ActivityData::CurrentLevel, VSD{.key = "currentLevel"}),
                      Field("groupId", &ActivityData::groupId),
                      Field("startTimeStamp", &ActivityData::startTimeStamp),
                      Field("endTimeStamp", &ActivityData::endTimeStamp)};
  }
};

}  // namespace user_data_types
