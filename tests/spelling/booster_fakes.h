// The boosters' surroundings for the spelling screen tests: booster rows loaded into the tables, a
// game_config row, and a tutorial whose steps "step3", "step23", "step25" and "step28" are still open,
// so the step cases mean something.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ports/tutorial_port.h"
#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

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

// Replaces the booster table with these rows, in this order.
inline void LoadBoosterRows(const std::vector<VTableBooster::EntryPtr>& rows) {
  std::string text;
  for (const VTableBooster::EntryPtr& r : rows)
    text += r->Id + "\t" + std::to_string(r->FunctionId) + "\tname\t" + r->Title + "\tA1\tA2\tIcon/" + r->Id + "\t" +
            std::to_string(r->UnlockLevel) + "\t0\t" + std::to_string(r->Type) + "\t" + std::to_string(r->Price) +
            "\tbig\t1\t" + r->HtpDesc + "\tgame\t0\n";
  VTableManager::Instance().LoadOneTable(VTableBooster::TAB_FILE_DATA, text);
}

// The rows the screen finds by item type; Install() loads them again after a change.
struct FakeBoosterRows {
  std::map<ItemType, VTableBooster::EntryPtr> rows{
      {ItemType::RANDOM_HINT, MakeBooster("random_hint", ItemType::RANDOM_HINT, VTableUtil::BOOSTER_GET_TYPE_COIN, 30)},
      {ItemType::BLASTING, MakeBooster("blasting", ItemType::BLASTING, VTableUtil::BOOSTER_GET_TYPE_COIN, 60)},
      {ItemType::SHUFFLE, MakeBooster("shuffle", ItemType::SHUFFLE, VTableUtil::BOOSTER_GET_TYPE_FREE, 0)},
  };

  void Install() const {
    std::vector<VTableBooster::EntryPtr> all;
    for (const auto& [type, row] : rows) all.push_back(row);
    LoadBoosterRows(all);
  }
};

// A tutorial with steps: the open ones, the one running, what the screen finished and triggered.
class StepTutorial final : public ITutorial {
 public:
  std::set<std::string> open{"step3", "step23", "step25", "step28"};
  std::string running;
  std::vector<std::string> finished;
  std::vector<IntroTrigger> triggers;
  std::function<void(IntroTrigger)> onTrigger;

  void TriggerIntro(IntroTrigger kind, IntroParam, std::vector<std::string>) override {
    triggers.push_back(kind);
    if (onTrigger) onTrigger(kind);
  }
  bool IsIntroFinished(const std::string& step) override { return !open.contains(step); }
  const VIntroStep* RuningStep() override {
    if (running.empty()) return nullptr;
    step_.Id = running;
    return &step_;
  }
  void DoAfterRuningIntro(const engine::Object*, std::function<void(const VIntroStep*)> callback) override {
    if (running.empty()) callback(nullptr);
    else waiting_.push_back(std::move(callback));
  }
  void FinishIntro(const std::string& step) override {
    open.erase(step);
    finished.push_back(step);
  }
  // The running step ends: those who waited for it hear it.
  void EndStep() {
    VIntroStep ended;
    ended.Id = std::exchange(running, {});
    for (auto& callback : std::exchange(waiting_, {})) callback(&ended);
  }

 private:
  VIntroStep step_;
  std::vector<std::function<void(const VIntroStep*)>> waiting_;
};

// A game_config row for the boosters and tips: DecorHintNum 3, tips after 5 idle seconds, tip levels
// (10, 30) with limits (3, 1).
inline void InstallGameConfig() {
  using E = VTableGameConfigEntry;
  std::vector<std::string> cells(E::MAX_RECORD, "0");
  cells[E::ID_ID] = "1";
  cells[E::ID_DECOR_HINT_NUM] = "3";
  cells[E::ID_GAME_TIPS_CD] = "5";
  cells[E::ID_GAME_TIPS_LV_1] = "10";
  cells[E::ID_GAME_TIPS_LV_2] = "30";
  cells[E::ID_GAME_TIPS_TIMES_1] = "3";
  cells[E::ID_GAME_TIPS_TIMES_2] = "1";
  std::string row;
  for (const std::string& c : cells) row += (row.empty() ? "" : "\t") + c;
  VTableManager::Instance().LoadOneTable(VTableGameConfig::TAB_FILE_DATA, row + "\n");
}

}  // namespace spelling_test
