// The crossword screen with its boosters on the manual clock: a small level world, booster rows the
// test sets (loaded into the booster table when a level opens), and the tracking events, fish
// reactions, unlock announcements and shop offers the screen sends.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "booster_rows.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/tutorial_port.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "screen_fixture.h"
#include "scripted_ports.h"
#include "wheel_drag.h"

namespace puzzle_test {

class BoosterScreenTest : public ScreenTest {
 protected:
  static constexpr int kCoinRow = VTableUtil::BOOSTER_GET_TYPE_COIN | VTableUtil::BOOSTER_GET_TYPE_IAP;

  BoosterScreenTest() : world_(dataDir_.Path().string()) {
    rows_[ItemType::RANDOM_HINT] = BoosterRow("random_hint", kCoinRow, 60, 3);
    rows_[ItemType::SHUFFLE] = BoosterRow("shuffle", VTableUtil::BOOSTER_GET_TYPE_FREE, 0, 1);
    listeners_.push_back(VEventManager::Instance()->Listen<GameEvents::OnCanUseItem>(
        [this](GameEvents::OnCanUseItem& e) { offers_.push_back(e.BuyItemType); }));
    listeners_.push_back(VEventManager::Instance()->Listen<GameEvents::FunctionUnlock>(
        [this](GameEvents::FunctionUnlock& e) { unlocks_.push_back(e.Id); }));
  }
  ~BoosterScreenTest() override {
    for (auto& l : listeners_) VEventManager::Instance()->RemoveListener(l);
  }

  PuzzleGameDialog* Open(int level, GameType type = GameType::NEWEST) {
    if (!shippedRows_) {
      std::vector<VTableBooster::EntryPtr> rows;
      for (auto& [kind, row] : rows_) rows.push_back(row);
      LoadBoosterRows(rows);
    }
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, level);
    data->GameType = type;
    auto* d = manager_->PushDialog<PuzzleGameDialog>();
    if (d) d->Init(data);
    for (int i = 0; i < 64 * 6 && d && !d->Started(); ++i) Frames(1);
    return d && d->Started() ? d : nullptr;
  }
  void DragWord(PuzzleGameDialog& d, const std::string& word) {
    std::vector<engine::Vector2> path = puzzle_testing::WheelDragPath(d, *manager_->rootCanvas(), word);
    engine::Input::Get().Drag(path);
    Frames(static_cast<int>(path.size()) + 3);
  }
  // Every cell but `keep` turned to a hint, without completing answers.
  static void HintAllBut(GamePlayData& data, const LetterCell* keep) {
    for (CrossAnswer* a : data.Answers())
      for (size_t i = 0; i < a->Letters().size(); ++i)
        if (a->Letters()[i] != keep && a->Letters()[i]->IsHide()) Hint(a->Letters()[i], a->Content.substr(i, 1));
  }
  // The how-to-play pages the screen asks the tutorial for: a booster's row id, or "all".
  struct PagesAsked final : ITutorial {
    void ShowHowToPlay(std::optional<std::string> booster, bool) override { asked.push_back(booster.value_or("all")); }
    std::vector<std::string> asked;
  };
  static std::string Param(const TrackingEvent& e, const std::string& key) {
    for (const auto& [k, v] : e.parameters)
      if (k == key) return std::holds_alternative<int32_t>(v) ? std::to_string(std::get<int32_t>(v)) : std::get<std::string>(v);
    return "<none>";
  }

  PuzzleWorld world_;
  std::map<ItemType, VTableBooster::EntryPtr> rows_;
  bool shippedRows_ = false;  // the loaded table stays as it is
  FakeTracking& tracking_ = Plug<FakeTracking>();
  FakeAquarium& fish_ = Plug<FakeAquarium>();
  std::vector<std::string> unlocks_;
  std::vector<ItemType> offers_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

}  // namespace puzzle_test
