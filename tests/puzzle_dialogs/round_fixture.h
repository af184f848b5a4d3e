// The dialogs around a level on the real UI root and the shipped tables (with a test's changes), a
// player record on a clock the test moves, the journey's logic and the shipped level files. Tracking
// (a fake tracker), the sounds (the silent audio device), prompts and the flow's requests are
// recorded; the tests push the dialogs as the flow does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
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
#include "puzzle_dialogs/round_dialogs.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "puzzle/model/bundle_level_texts.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/table_puzzle_config.h"
#include "support/engine_fixture.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "ui/audio/audio_manager.h"
#include "ui/dialogs/ui_components.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"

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
    tracking = Plugged<FakeTracking>();
    VAudioManager::Instance()->Init();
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
        // No pop-up scheduler here: every run finishes at once.
        bus->Listen<GameEvents::TriggerPopup>([this](GameEvents::TriggerPopup& e) {
          std::string line = "popups " + std::string(PopupConditionName(e.condition));
          if (auto* clear = dynamic_cast<GameEvents::GameClearPopupArgs*>(e.popupArgs.get()))
            line += " " + std::to_string(clear->level) + " " + std::to_string(static_cast<int>(clear->type));
          requests.push_back(line);
          if (e.onFinish) e.onFinish(e.condition);
        }),
        bus->Listen<GameEvents::OpenDictDialog>([this](auto& e) {
          std::string line = std::string("dict ") + (e.isFromDictBtn ? "btn" : "cell");
          for (const std::string& w : e.words) line += " " + w;
          requests.push_back(line);
        }),
    };
  }

  // The events tracked since Start, each as its name and " key=value" per parameter.
  std::vector<std::string> Tracked() const {
    std::vector<std::string> lines;
    for (const TrackingEvent& e : tracking->events) {
      std::string line = e.name;
      for (const auto& [key, value] : e.parameters)
        line += " " + key + "=" +
                std::visit([](const auto& v) -> std::string {
                  using V = std::decay_t<decltype(v)>;
                  if constexpr (std::is_same_v<V, std::string>) return v;
                  else if constexpr (std::is_arithmetic_v<V>) return std::to_string(v);
                  else return "";
                }, value);
      lines.push_back(line);
    }
    return lines;
  }
  // How often the sound played since the engine started.
  static int Played(const std::string& sound) {
    int n = 0;
    for (const engine::AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      n += c.kind == engine::AudioCall::Kind::OneShot && c.clip == sound;
    return n;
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
  FakeTracking* tracking = nullptr;  // owned by the ports
  std::vector<std::string> requests;

 private:
  Rules rules_;
  std::unique_ptr<BundleLevelTexts> texts_;
  std::unique_ptr<TablePuzzleConfig> tables_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

}  // namespace round_test
