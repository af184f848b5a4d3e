// What the player record takes from the rest of the game, as seams the runtime fills: the two game
// configuration values it reads, the clocks, the A/B group, this device's id, and the hooks of the
// shop, which owns members of the record but lives above this library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class UserData;
struct VTableDailyChallengeEntry;

// The game configuration values the record's rules read.
// The game configuration's feeding values the record's feeding timers use.
struct FeedRules {
  int openLevel = 1 << 30;  // no configuration: feeding never opens
  int cd = 0;               // seconds between feeds
  int max = 1;              // feeds per cycle before the wait to midnight
  int surpriseDayFirst = 0;
  int surpriseDay = 0;
};

class IRecordRules {
 public:
  virtual ~IRecordRules() = default;
  virtual int64_t NewPlayerGold() const = 0;  // coins of a new record
  virtual int MaxLevelID() const = 0;         // the highest level; the record unlocks up to one beyond
  // The daily challenge's: the level that opens it (none: never), and the month's row of
  // "daily_challenge" (1..12; none when the table lacks it). Both read the loaded tables unless replaced.
  virtual int DailyUnlockLevel() const;
  virtual std::shared_ptr<const VTableDailyChallengeEntry> DailyChallengeMonth(int month) const;
  virtual FeedRules Feeding() const { return {}; }
};

// The same values from the loaded content tables.
class TableRecordRules final : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override;
  int MaxLevelID() const override;
  FeedRules Feeding() const override;
};

// Operations of the shop that the record runs at its fixed points. (A new record clears its members
// itself: Init resets every member.)
class IUserDataFeatures {
 public:
  virtual ~IUserDataFeatures() = default;
  virtual void ParseIAP(UserData&) {}               // after a load: what is derived from "iaps"
  virtual void TryActivePacks(UserData&) {}         // after a level change
};

struct RecordEnvironment {
  const IRecordRules* rules = nullptr;  // none: no coins for a new player, no level cap beyond 1
  IUserDataFeatures* features = nullptr;
  std::function<int64_t()> serverTimestamp;  // none: KivSDK::TimeUtils::ServerTimestamp
  std::function<int64_t()> localTimestamp;   // none: KivSDK::TimeUtils::LocalTimestamp
  std::function<int()> groupId;              // the A/B group a new record keeps
  std::function<void(int)> syncGroupId;      // hands a group from a server record to the A/B helper
  std::string deviceId;                      // keys this device's save counter
  int32_t versionCode = 10;                  // stamped into a new record
};
