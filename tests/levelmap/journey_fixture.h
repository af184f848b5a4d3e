// The journey's test content: chapter 1 holds sections 1-9 (chest 100009) and 10-15 (chest 100015);
// chapter 2, the last, holds section 16-21 (chest 200021) and the master level 22. Decorations unlock
// at 10 and 13 (chapter 1) and 17 (chapter 2); one fish swims from the start, one comes at 19.
// A player record on a clock the test moves, and the level map logic over both.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_set.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "support/engine_fixture.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "support/time_zone.h"

namespace journey_test {

using table_tests::Texts;

inline std::string Chapter(int id, int beginSection, int endSection, const std::string& booster,
                           const std::string& fish = "1", const std::string& bundle = "chapter", int isOta = 0) {
  return std::to_string(id) + "\tc\t" + std::to_string(beginSection) + "\t" + std::to_string(endSection) +
         "\tT\tTI\tI\t" + bundle + "\t" + std::to_string(isOta) + "\t0\t" + booster + "\t" + fish +
         "\tAudio/bgm\tIcon/r\t\t\n";
}
inline std::string Section(int id, int begin, int end, int chestType = 0) {
  return std::to_string(id) + "\ts\t" + std::to_string(begin) + "\t" + std::to_string(end) + "\t" +
         std::to_string(chestType) + "\tcoin\t10\t0\t\t\t\n";
}
inline std::string Decoration(int id, int unlockLevel, const std::string& objectRes, int oneTime = 3, int cycle = 1,
                              const std::string& talkOther = "TID_A,TID_B,TID_C") {
  std::string row = std::to_string(id) + "\td\t" + std::to_string(unlockLevel) + "\tT\tD\tIcon/d\t" + objectRes +
                    "\t1\t1\t1\t" + std::to_string(oneTime) + "\t" + std::to_string(cycle);
  for (int column = 12; column < 21; ++column) row += "\tTID_" + std::to_string(column);
  return row + "\t" + talkOther + "\n";
}
inline std::string Fish(int id, int unlockLevel) {
  return std::to_string(id) + "\tf\tFish/f\tIcon/f\t" + std::to_string(unlockLevel) +
         "\t1\t1\t1\tT\tD\tcoin\t1\tcoin\t1\tcoin\t1\tcoin\t1\t2\n";
}
inline Texts FixtureTexts() {
  return {
      {"chapter", Chapter(1, 1, 2, "decor_01") + Chapter(2, 3, 3, "decor_02", "1,2")},
      {"section", Section(1, 1, 9) + Section(2, 10, 15, 1) + Section(3, 16, 21)},
      {"decoration", Decoration(101, 10, "deco_1") + Decoration(102, 13, "deco_2") + Decoration(201, 17, "deco_1")},
      {"fish", Fish(1, -1) + Fish(2, 19)},
      {"booster", table_tests::Booster("decor_01", 6, 1) + table_tests::Booster("decor_02", 6, 1)},
  };
}

inline bool LoadTexts(const Texts& texts) { return table_tests::LoadSet(texts); }

using testing_support::TimeZone;

class JourneyTest : public testing_support::EngineTest {
 public:
  void SetUp() override { ASSERT_TRUE(LoadTexts(FixtureTexts())); }
  void TearDown() override { logic = nullptr; }

  class Rules : public IRecordRules {
   public:
    int64_t NewPlayerGold() const override { return 0; }
    int MaxLevelID() const override { return VTableUtil::MaxLevelID(); }
  };

  // A record at `level` with the given chests taken, and the logic built over it.
  LevelMapLogic* Start(int level, const std::set<int>& chests = {}) {
    if (!record) {
      RecordEnvironment env;
      env.rules = &rules;
      env.localTimestamp = [this] { return now; };
      env.serverTimestamp = [this] { return now; };
      env.deviceId = "journey";
      record = std::make_unique<UserData>(env);
      record->Init();
    }
    record->Members().level = level;
    for (int chest : chests) record->SetSectionRewardTaken(chest);
    LevelMapContext* context = LevelMapContext::Instance();
    context->record = record.get();
    context->scene = &scene;
    tracking = Plugged<FakeTracking>();
    logic = engine::GameObject::Create("LevelMapLogic")->AddComponent<LevelMapLogic>();
    return logic;
  }
  LevelInfo::State State(int id) { return logic->GetLvInfoByLvId(id)->LevelState(); }
  // The events tracked since Start: the name, then ":" and the first parameter's text when there is one.
  std::vector<std::string> Tracked() const {
    std::vector<std::string> lines;
    for (const TrackingEvent& e : tracking->events) {
      const std::string* first = e.parameters.empty() ? nullptr : std::get_if<std::string>(&e.parameters[0].second);
      lines.push_back(first ? e.name + ":" + *first : e.name);
    }
    return lines;
  }

  int64_t now = 1709251200;  // 2024-03-01 00:00 UTC
  Rules rules;
  MaplessLevelMap scene;
  std::unique_ptr<UserData> record;
  LevelMapLogic* logic = nullptr;
  FakeTracking* tracking = nullptr;  // owned by the ports
};

}  // namespace journey_test
