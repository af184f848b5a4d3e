// The boosters' surroundings for the spelling screen tests: booster rows by item type, and a tutorial
// whose steps "step3", "step23", "step25" and "step28" are still open, so the step cases mean something.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_util.h"
#include "spelling/boosters/booster_seams.h"
#include "spelling/screen/spelling_seams.h"

namespace spelling_test {

inline VTableBooster::EntryPtr MakeBooster(const std::string& id, ItemType type, int bits, int price,
                                           int unlockLevel = 1) {
  auto row = std::make_shared<VTableBoosterEntry>();
  row->Id = id;
  row->FunctionId = static_cast<int>(type);
  row->Type = bits;
  row->Price = price;
  row->UnlockLevel = unlockLevel;
  row->Title = id + " title";
  row->HtpDesc = id + " how to";
  return row;
}

struct FakeBoosterRows {
  std::map<ItemType, VTableBooster::EntryPtr> rows{
      {ItemType::RANDOM_HINT, MakeBooster("hint", ItemType::RANDOM_HINT, VTableUtil::BOOSTER_GET_TYPE_COIN, 30)},
      {ItemType::BLASTING, MakeBooster("blasting", ItemType::BLASTING, VTableUtil::BOOSTER_GET_TYPE_COIN, 60)},
      {ItemType::SHUFFLE, MakeBooster("shuffle", ItemType::SHUFFLE, VTableUtil::BOOSTER_GET_TYPE_FREE, 0)},
  };
  std::vector<std::string> pages;  // titles and texts of the how-to-play pages shown

  void Install() {
    Game2BoosterSeams& s = Game2BoosterSeams::Get();
    s.boosterByType = [this](ItemType t) {
      auto it = rows.find(t);
      return it == rows.end() ? nullptr : it->second;
    };
    s.initBoosterIntro = [this](const VTableBooster::EntryPtr& row) {
      pages.push_back(row ? row->Title + "|" + row->HtpDesc : "none");
    };
  }
};

struct FakeTutorial {
  std::set<std::string> open{"step3", "step23", "step25", "step28"};
  std::string running;
  std::vector<std::string> finished;
  std::vector<std::function<void(const std::string&)>> waiting;
  std::vector<int> triggers;

  void Install() {
    SpellingSeams& s = SpellingSeams::Get();
    s.isIntroFinished = [this](const std::string& step) { return open.count(step) == 0; };
    s.runningStep = [this] { return running; };
    s.doAfterRuningIntro = [this](std::function<void(const std::string&)> cb) {
      if (running.empty()) cb({});
      else waiting.push_back(std::move(cb));
    };
    s.triggerIntro = [this](int trigger, const std::string&) { triggers.push_back(trigger); };
    Game2BoosterSeams::Get().finishIntro = [this](const std::string& step) {
      open.erase(step);
      finished.push_back(step);
    };
  }
  void EndStep() {
    const std::string id = running;
    running.clear();
    auto calls = std::move(waiting);
    waiting.clear();
    for (auto& cb : calls) cb(id);
  }
};

// A game_config row for the boosters and tips: DecorHintNum 3, tips after 5 idle seconds, tip levels
// (10, 30) with limits (3, 1).
inline std::shared_ptr<VTableGameConfigEntry> InstallGameConfig() {
  auto config = std::make_shared<VTableGameConfigEntry>();
  config->DecorHintNum = 3;
  config->GameTipsCd = 5;
  config->GameTipsLv = {10, 30};
  config->GameTipsTimes = {3, 1};
  Game2BoosterSeams::Get().gameConfig = [config] { return config; };
  return config;
}

}  // namespace spelling_test
