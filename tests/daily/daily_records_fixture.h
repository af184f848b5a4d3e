// A player record for the daily challenge: a device clock the test sets (UTC seconds), a zone of its
// choice, month rows of its own (thresholds 5/10/20/28, rewards 50/100/200/1 unless changed) and the
// daily challenge opening at level 16.
#pragma once

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "gamedata/record/record_fixture.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_daily_challenge.h"
#include "support/time_zone.h"

namespace daily_test {

using namespace std::chrono;

inline local_seconds At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
  return local_days{year(y) / month(m) / day(d)} + hours(hour) + minutes(minute) + seconds(second);
}
// The UTC second whose local date-time (in the process's zone) is `local`.
inline int64_t LocalToUnix(local_seconds local) {
  const local_days d = floor<days>(local);
  const year_month_day ymd{d};
  const hh_mm_ss<seconds> t{local - d};
  std::tm tm{};
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(t.hours().count());
  tm.tm_min = static_cast<int>(t.minutes().count());
  tm.tm_sec = static_cast<int>(t.seconds().count());
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

class DailyRules : public IRecordRules {
 public:
  DailyRules() {
    for (int m = 1; m <= 12; ++m) Set(m, {5, 10, 20, 28}, {50, 100, 200, 1});
  }
  void Set(int month, std::array<int, 4> stars, std::array<int, 4> rewards) {
    auto row = std::make_shared<VTableDailyChallengeEntry>();
    row->Id = month;
    row->CoinStar = stars;
    row->Reward = rewards;
    row->LastRewardOpenIcon = "badge_" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "_open";
    row->LastrewardLockIcon = "badge_" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "_lock";
    row->LastrewardName = "TID_DAILY_BADGE_01";
    rows[month] = row;
  }
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 100; }
  int DailyUnlockLevel() const override { return 16; }
  std::shared_ptr<const VTableDailyChallengeEntry> DailyChallengeMonth(int month) const override {
    auto it = rows.find(month);
    return it == rows.end() ? nullptr : it->second;
  }
  std::map<int, std::shared_ptr<const VTableDailyChallengeEntry>> rows;
};

class DailyRecordTest : public record_test::RecordTest {
 protected:
  DailyRecordTest() : zone_("UTC0") {}

  std::unique_ptr<UserData> NewDailyRecord() {
    RecordEnvironment env = Environment();
    env.rules = &dailyRules;
    env.localTimestamp = [this] { return now; };
    auto record = std::make_unique<UserData>(env);
    record->Init();
    return record;
  }
  void SetToday(local_seconds local) { now = LocalToUnix(local); }
  // Takes the daily members of `data` as a load (a cloud copy or the save file) would.
  static bool LoadDaily(UserData& record, engine::Json data) {
    engine::Json tree = {{"data", std::move(data)}};
    return record.FromJSON(&tree);
  }

  DailyRules dailyRules;
  int64_t now = 0;

 private:
  testing_support::TimeZone zone_;
};

}  // namespace daily_test
