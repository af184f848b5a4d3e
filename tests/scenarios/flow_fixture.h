// The whole game started headless on the manual clock, as a new player (empty data folder) or a
// returning one at a chosen level, with a journal of the screen flow's events and dialog pushes,
// each stamped with the game time it happened at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/routine/scheduler.h"
#include "engine/ui/ui_dump.h"
#include "engine/world/frame_renderer.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "runtime/game_runtime.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/journey_records.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "support/engine_fixture.h"
#include "support/time_zone.h"
#include "foundation/ports/game_ports.h"
#include "tutorial/intro_configs.h"
#include "tutorial/intro_manager.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

namespace flow_testing {

struct Entry {
  std::string what;
  double time = 0;
};

class FlowScenario : public testing_support::EngineTest {
 protected:
  ~FlowScenario() override { StopJournal(); }

  // Starts the game and runs it until GameStart was answered and the loading overlay is gone: at most
  // 30 s of game time, the start-up loading's workers waited for by each frame.
  void Start() {
    StopJournal();
    runtime_ = VGameRuntime::LoadFirstScene();
    ASSERT_NE(runtime_, nullptr);
    StartJournal();
    for (int i = 0; i < 30 * 64 && (!Seen("GameStart") || runtime_->IsLoading()); ++i) Frames(1);
    ASSERT_TRUE(Seen("GameStart"))
        << "no GameStart in 30 s of game time\n--- interface tree\n" << engine::DumpUi(Eng().GetScene())
        << "\n--- routines\n" << Eng().Routines().Dump();
  }
  // A returning player at `level`: a first start makes the record, which is saved; then the restart.
  void StartReturning(int level) {
    Start();
    runtime_->Record()->Members().level = level;
    ASSERT_TRUE(runtime_->Record()->SaveToFile());
    StopJournal();
    Restart();
    Start();
  }

  void StartJournal() {
    auto* bus = VEventManager::Instance();
    auto note = [this](std::string what) { journal_.push_back({std::move(what), engine::Time::GameTime()}); };
    listeners_ = {
        bus->Listen<GameEvents::GameStart>([note](auto&) { note("GameStart"); }),
        bus->Listen<VUIEvents::DialogWillPush>([note](auto& e) { note("push " + e.dialogName); }),
        bus->Listen<GameEvents::PreEnterLevel>(
            [note](GameEvents::PreEnterLevel& e) { note("PreEnterLevel " + std::to_string(e.data->LevelId)); }),
        bus->Listen<GameEvents::EnterLevel>(
            [note](GameEvents::EnterLevel& e) { note("EnterLevel " + std::to_string(e.data->LevelId)); }),
        bus->Listen<GameEvents::SwitchToPuzzleGame>([note](GameEvents::SwitchToPuzzleGame& e) {
          note("SwitchToPuzzleGame " + std::to_string(e.levelId) + " " + e.fromPlace);
        }),
        bus->Listen<GameEvents::SwitchToLevelMap>([note](GameEvents::SwitchToLevelMap& e) {
          note("SwitchToLevelMap " + std::to_string(e.locateLevel()) + (e.unlockNewSection() ? " new " : " ") +
               e.fromPlace());
        }),
        bus->Listen<GameEvents::SwtichToDailyChallenge>([note](GameEvents::SwtichToDailyChallenge& e) {
          note("SwtichToDailyChallenge " + std::to_string(UserData::DateToDayId(e.date)));
        }),
        bus->Listen<GameEvents::ShowDailyChallengeDialog>(
            [note](GameEvents::ShowDailyChallengeDialog& e) { note("ShowDailyChallengeDialog " + e.fromPlace); }),
        bus->Listen<GameEvents::PromptShowText>([note](GameEvents::PromptShowText& e) { note("prompt " + e.text); }),
    };
  }
  void StopJournal() {
    if (VEventManager* bus = VEventManager::Instance(); bus && !listeners_.empty())
      for (auto& l : listeners_) bus->RemoveListener(l);
    listeners_.clear();
  }

  bool Seen(const std::string& what) const { return Find(what) != nullptr; }
  const Entry* Find(const std::string& what) const {
    for (const Entry& e : journal_)
      if (e.what == what) return &e;
    return nullptr;
  }
  // Seconds from `from` to `to`, both from the journal; -1 when either is missing.
  double Between(const std::string& from, const std::string& to) const {
    const Entry* a = Find(from);
    const Entry* b = Find(to);
    return a && b ? b->time - a->time : -1;
  }
  std::vector<std::string> Whats(const std::string& prefix = {}) const {
    std::vector<std::string> out;
    for (const Entry& e : journal_)
      if (e.what.rfind(prefix, 0) == 0) out.push_back(e.what);
    return out;
  }
  std::vector<std::string> StackNames() const {
    std::vector<std::string> names;
    VUIManager* manager = VUIManager::Instance();
    for (int i = 0; i < manager->DialogCount(); ++i) names.push_back(manager->FindDialogByIndex(i)->DialogName());
    return names;
  }
  double Now() const { return engine::Time::GameTime(); }
  VGameLogic* Flow() const { return VGameLogic::Instance(); }
  UserData& Record() const { return *runtime_->Record(); }

  VGameRuntime* runtime_ = nullptr;
  std::vector<Entry> journal_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

using testing_support::TimeZone;

// A player past the tutorial: every shipped step is done, so no guide comes over the flow under test.
inline void PastTheTutorial() {
  for (const auto& step : VIntroConfigs::Load().Steps) Ports::Tutorial().FinishIntroIfOpen(step->Id);
}
// The overlays but the tutorial's guide.
inline int OverlaysBesidesGuides() {
  auto* tutorial = dynamic_cast<VIntroManager*>(&Ports::Tutorial());
  return VUIManager::Instance()->OverlayDialogCount() - (tutorial && tutorial->Guide() ? 1 : 0);
}

// Written when QUILL_SCREENSHOT_DIR names a folder: the screen as the player sees it now.
inline void Screenshot(engine::Engine& eng, const char* name) {
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  if (!dir) return;
  engine::OffscreenRenderer target(1080, 1920);
  engine::FrameRenderer::RenderFrame(eng.GetScene(), target);
  EXPECT_TRUE(target.WritePng(std::filesystem::path(dir) / name));
}

}  // namespace flow_testing
