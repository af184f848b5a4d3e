// What the spelling boosters reach beyond the screen: the booster rows by item type, the tutorial's
// record of finished steps and the booster how-to-play page. Until the tutorial and the how-to-play
// dialog plug in, steps are already finished (nothing to record) and the page is the pushed dialog
// with the booster's title and text logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_game_config.h"

class Game2BoosterSeams final : public engine::EngineService {
 public:
  explicit Game2BoosterSeams(engine::Engine&) {}
  static Game2BoosterSeams& Get() { return engine::Engine::Current().GetService<Game2BoosterSeams>(); }

  // VTableUtil.GetBoosterByType; by default the loaded booster table.
  std::function<VTableBooster::EntryPtr(ItemType)> boosterByType;
  // UserData.FinishIntro of a named step.
  std::function<void(const std::string& step)> finishIntro;
  // MainHowToPlayDialog.InitBoosterIntro on the pushed how-to-play dialog.
  std::function<void(const VTableBooster::EntryPtr&)> initBoosterIntro;

  // The game_config row; by default the loaded table's.
  std::function<VTableGameConfig::EntryPtr()> gameConfig;
  // The booster table's rows in file order (VTableBooster.entries); by default the loaded table.
  std::function<std::vector<VTableBooster::EntryPtr>()> boosterRows;

  static VTableBooster::EntryPtr BoosterByType(ItemType type);
  static VTableGameConfig::EntryPtr GameConfig();
  static std::vector<VTableBooster::EntryPtr> BoosterRows();
  // Marks the step finished when the tutorial still has it open.
  static void FinishIntroIfOpen(const std::string& step);
  static void InitBoosterIntro(const VTableBooster::EntryPtr& row);
};
