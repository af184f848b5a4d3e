// The map screen over the map scene's test chapters (map_fixture.h), on the shipped tables with the
// journey's rows swapped in: the level 10 after chest 100009 unlocks decoration 101 and a fish (whose
// picture stands in as any small scene file), the level 16 after chest 100015 unlocks nothing. The
// dialog stack is real; taps go through the input as a player's would; what the screen sends is
// recorded, the tutorial's triggers by a fake tutorial.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "daily/daily_dialogs.h"
#include "daily/reward/main_reward_dialog.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/aquarium_events.h"
#include "levelmap/dialogs/main_level_map_registry.h"
#include "levelmap/level_map_events.h"
#include "levelmap/map_fixture.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "puzzle_dialogs/round_dialogs.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "ui/demo/screens_demo.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace map_screen_test {

class MapScreenTest : public map_test::MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    if (HasFatalFailure()) return;
    journey_test::Texts texts = journey_test::FixtureTexts();
    texts["chapter"] = journey_test::Chapter(1, 1, 2, "decor_01", "1", "map_one") +
                       journey_test::Chapter(2, 3, 3, "decor_02", "1,2", "map_two", chapterTwoOta);
    texts["fish"] = journey_test::Fish(1, -1) + FishAt(2, 10, fishPicture);
    texts.erase("booster");
    const VTableManager::TextProvider shipped = VTableManager::ResourceProvider(0);
    ASSERT_TRUE(VTableManager::Instance().LoadTables([&](std::string_view key) {
      auto it = texts.find(std::string(key));
      return it != texts.end() ? it->second : shipped(key);
    }));
    VTableUtil::OnTableLoaded();
    ui::InitUiFramework();
    InitRoundDialogs();
    daily::InitDailyDialogs();
    InitLevelMapDialogs();
    ui = VUIManager::LoadRoot();
    ASSERT_NE(ui, nullptr);
    ui::UseEnglishTexts();
    tutorial = Plugged<FakeTutorial>();
    VEventManager* bus = VEventManager::Instance();
    listeners = {
        bus->Listen<GameEvents::PromptShowText>([this](GameEvents::PromptShowText& e) { sent.push_back(e.text); }),
        bus->Listen<GameEvents::SwitchToPuzzleGame>([this](GameEvents::SwitchToPuzzleGame& e) {
          sent.push_back("SwitchToPuzzleGame " + std::to_string(e.levelId) + " " + e.fromPlace);
        }),
        bus->Listen<GameEvents::SwitchToLevelMap>([this](GameEvents::SwitchToLevelMap& e) {
          sent.push_back("SwitchToLevelMap " + std::to_string(e.Args.locateLevel) + " " + e.Args.fromPlace.value_or(""));
        }),
        bus->Listen<LevelMapEvents::RefreshLevel>([this](LevelMapEvents::RefreshLevel& e) {
          sent.push_back("RefreshLevel " + std::to_string(e.levelId));
        }),
    };
  }
  void TearDown() override {
    listeners.clear();
    VUserDataLogic::Context().record = nullptr;
    RoundDialogsContext::Instance()->record = nullptr;
    MapTest::TearDown();
  }

  // The tutorial heard the trigger.
  bool Heard(IntroTrigger kind) const { return !tutorial->Heard(kind).empty(); }

  static std::string FishAt(int id, int level, const std::string& picture) {
    std::string row = journey_test::Fish(id, level);
    const size_t icon = row.find("Icon/f");
    return row.replace(icon, 6, picture);
  }

  // The player at `level` with `chests` taken, chapter `chapterId` loaded under the map screen, the
  // return to the map done.
  MainLevelMapDialog* Open(int level, const std::set<int>& chests = {}, int chapterId = 1,
                           const std::string& fromPlace = "Game_Clear_Dialog") {
    StartMap(level, chests);
    logic->SyncLevelData(level, false);
    VUserDataLogic::Context().record = record.get();
    RoundDialogsContext::Instance()->record = record.get();
    dialog = ui->PushDialog<MainLevelMapDialog>(MainLevelMapDialog::kAssetName);
    if (!dialog) return nullptr;
    dialog->Init(logic->GetChapInfoByChapId(chapterId), fromPlace, nullptr);
    dialog->SetTouchEnabled(false);
    if (!Load(chapterId)) return nullptr;
    manager->FocusCurrentLevel(true, nullptr);
    dialog->DialogInitFinish();
    Frames(40);
    return dialog;
  }

  // A finger down and up on the map object's screen point.
  void Tap(const engine::Transform& target) {
    const engine::Vector3 p = manager->BgCamera->WorldToScreenPoint(target.Position());
    engine::Input::Get().QueuePointerDown({p.x, p.y});
    Frames(1);
    engine::Input::Get().QueuePointerUp({p.x, p.y});
    Frames(1);
  }
  void TapGroup(int level) { Tap(Item(level)->transform()); }

  // The reward dialog on top collected; its close and what follows a chest played out.
  bool CollectAndClose() {
    auto* reward = dynamic_cast<MainRewardDialog*>(Top());
    if (!reward) return false;
    reward->OnClose();
    Eng().StepSeconds(3);
    return true;
  }
  VGameDialogBase* Top() const { return ui->GetTop(); }
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->ActiveSelf(); }
  template <class T>
  bool Shown(const engine::Ref<T>& c) const { return c && c->gameObject().ActiveSelf(); }
  bool Sent(const std::string& what) const { return std::find(sent.begin(), sent.end(), what) != sent.end(); }
  bool Logged(const std::string& part) const { return log_.Contains(part); }

  // Set by a fixture before SetUp: chapter 2 downloaded on demand; the fish picture of level 10.
  int chapterTwoOta = 0;
  std::string fishPicture = "Scenes/Reusable_Objects";
  VUIManager* ui = nullptr;
  MainLevelMapDialog* dialog = nullptr;
  std::vector<std::string> sent;
  FakeTutorial* tutorial = nullptr;  // owned by the ports
  std::vector<std::shared_ptr<VEventListener>> listeners;
};

}  // namespace map_screen_test
