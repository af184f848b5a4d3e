// The dialogs around a level on the real UI root and the shipped tables (with a test's changes), a
// player record on a clock the test moves, the journey's logic and the shipped level files. Tracking,
// prompts and the flow's requests are recorded; the tests push the dialogs as the flow does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "puzzle/dialogs/round_dialogs.h"
#include "puzzle/dialogs/round_dialogs_context.h"
#include "puzzle/model/bundle_level_texts.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/table_puzzle_config.h"
#include "support/engine_fixture.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"
#include "ui/stack/ui_seams.h"

namespace round_test {

// Replaces cell `column` of the first row of a table text.
inline std::string WithCell(const std::string& table, size_t column, const std::string& value) {
  std::vector<std::string> cells;
  const size_t end = table.find('\n');
  std::string row = table.substr(0, end), rest = end == std::string::npos ? "" : table.substr(end);
  size_t start = 0;
  for (size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
    cells.push_back(row.substr(start, tab - start));
  cells.push_back(row.substr(start));
  cells.at(column) = value;
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
  return out + rest;
}

class RoundTest : public testing_support::EngineTest {
 protected:
  // Columns of the game configuration row.
  static constexpr size_t kDecorHintChange = 101, kDecorHintCoinMax = 102;

  void SetUp() override { LoadTables({}); }
  void TearDown() override {
    for (auto& l : listeners_) VEventManager::Instance()->RemoveListener(l);
  }

  // The shipped tables of group 0, with the given tables replaced.
  void LoadTables(const std::map<std::string, std::string, std::less<>>& changed) {
    VTableManager::TextProvider shipped = VTableManager::ResourceProvider(0);
    ASSERT_TRUE(VTableManager::Instance().LoadTables([&](std::string_view key) {
      auto it = changed.find(key);
      return it != changed.end() ? it->second : shipped(key);
    }));
    VTableUtil::OnTableLoaded();
    VLocalizationManager::Instance()->Init();
  }
  std::string Shipped(std::string_view key) { return VTableManager::ResourceProvider(0)(key); }

  class Rules : public IRecordRules {
   public:
    int64_t NewPlayerGold() const override { return 0; }
    int MaxLevelID() const override { return VTableUtil::MaxLevelID(); }
  };

  // A player at `level`, the journey over the record, the UI root and the level files.
  void Start(int level) {
    RecordEnvironment env;
    env.rules = &rules_;
    env.localTimestamp = [this] { return now; };
    env.serverTimestamp = [this] { return now; };
    env.deviceId = "round";
    record = std::make_unique<UserData>(env);
    record->Init();
    record->Members().level = level;
    LevelMapContext::Instance()->record = record.get();
    journey = engine::GameObject::Create("LevelMapLogic")->AddComponent<LevelMapLogic>();
    ui::InitUiFramework();
    InitRoundDialogs();
    manager = VUIManager::LoadRoot();
    ASSERT_NE(manager, nullptr);
    texts_ = std::make_unique<BundleLevelTexts>();
    tables_ = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
    puzzles = std::make_unique<VPuzzleManager>(*texts_, *tables_);
    puzzles->Init();
    RoundDialogsContext* context = RoundDialogsContext::Instance();
    context->record = record.get();
    context->puzzles = puzzles.get();
    UiSeams::Get().track = [this](const TrackingEvent& e) {
      std::string line = e.name;
      for (const auto& [k, v] : e.parameters) line += " " + k + "=" + std::get<std::string>(v);
      tracked.push_back(line);
    };
    UiSeams::Get().playSound = [this](const std::string& name, float) { sounds.push_back(name); };
    auto* bus = VEventManager::Instance();
    listeners_ = {
        bus->Listen<GameEvents::PromptShowText>([this](auto& e) { requests.push_back("prompt " + e.text); }),
        bus->Listen<GameEvents::SwitchToPuzzleGame>([this](auto& e) {
          requests.push_back("puzzle " + std::to_string(e.levelId) + " " + e.fromPlace);
        }),
        bus->Listen<GameEvents::SwitchToLevelMap>([this](auto& e) {
          requests.push_back("map " + std::to_string(e.locateLevel()) + (e.unlockNewSection() ? " new" : "") + " " +
                             e.fromPlace());
        }),
        bus->Listen<GameEvents::WillSwitchToPuzzleGame>([this](auto&) { requests.push_back("will puzzle"); }),
        bus->Listen<GameEvents::OpenDictDialog>([this](auto& e) {
          std::string line = std::string("dict ") + (e.isFromDictBtn ? "btn" : "cell");
          for (const std::string& w : e.words) line += " " + w;
          requests.push_back(line);
        }),
    };
  }

  template <class T>
  T* Push(const char* name) {
    T* dialog = manager->PushDialog<T>(name);
    EXPECT_NE(dialog, nullptr) << name;
    return dialog;
  }
  void Seconds(double s) { Eng().StepSeconds(s); }
  static void Tap(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    button->Click();
  }
  // Lines of `requests` holding `part`.
  int Requested(const std::string& part) const {
    int n = 0;
    for (const std::string& r : requests) n += r.find(part) != std::string::npos;
    return n;
  }

  int64_t now = 1709251200;  // 2024-03-01 00:00 UTC
  std::unique_ptr<UserData> record;
  LevelMapLogic* journey = nullptr;
  VUIManager* manager = nullptr;
  std::unique_ptr<VPuzzleManager> puzzles;
  std::vector<std::string> tracked;
  std::vector<std::string> sounds;
  std::vector<std::string> requests;

 private:
  Rules rules_;
  std::unique_ptr<BundleLevelTexts> texts_;
  std::unique_ptr<TablePuzzleConfig> tables_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

}  // namespace round_test
