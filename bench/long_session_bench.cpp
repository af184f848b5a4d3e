// A long session on the whole game, headless on the manual clock: a returning player at level 41 plays
// 150 levels in a row as a player would, spelling each level's words letter by letter on the level
// screen and answering the screens between (clear, chest, map, pre-level dialog). Reports the heap in
// use (malloc's count of bytes handed out, all arenas) after the 10th, 50th and 150th level; the heap
// should stay flat, so a growth that comes to a MiB or more over 150 levels fails the benchmark.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/level_map_logic.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "runtime/game_runtime.h"
#include "spelling/model/game2_play_data.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "tutorial/intro_configs.h"
#include "ui/common/main_dialog.h"
#include "ui/stack/ui_manager.h"
#include "bench_folder.h"

namespace {

constexpr int kFirstLevel = 41;
constexpr int kLevels = 150;
constexpr double kMiB = 1024.0 * 1024.0;

double HeapInUse() {
  malloc_trim(0);
  return static_cast<double>(mallinfo2().uordblks);
}

template <class T>
T* Top() {
  return dynamic_cast<T*>(VUIManager::Instance()->GetTop());
}

bool Shown(const engine::Ref<engine::Button>& button) {
  return button && button->gameObject().ActiveInHierarchy();
}

class Session {
 public:
  explicit Session(std::filesystem::path folder) : folder_(std::move(folder)) {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~Session() {
    eng_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The first start makes the record at `level`, past the tutorial as a player that far is; the second
  // is the returning player's.
  bool StartReturning(int level) {
    if (!Start()) return false;
    runtime_->Record()->Members().level = level;
    for (const auto& step : VIntroConfigs::Load().Steps) Ports::Tutorial().FinishIntroIfOpen(step->Id);
    if (!runtime_->Record()->SaveToFile()) return false;
    return Start();
  }

  // Frames until `done`, at most `seconds` of game time; the workers get real time too.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
      if (done()) return true;
      eng_->StepFrames(1);
      if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  // Answers the screen on top once it takes touches; false when nothing could be done in 30 s.
  bool TakeOneStep() {
    return Until([this] { return Act(); }, 30);
  }

  int Level() const { return runtime_->Record()->Members().level; }
  double GameSeconds() const { return engine::Time::GameTime(); }
  engine::Engine& Eng() { return *eng_; }

 private:
  bool Start() {
    eng_.reset();
    engine::EngineOptions options;
    options.dataDir = folder_;
    options.manualClock = true;
    options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    eng_ = std::make_unique<engine::Engine>(options);
    engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
    runtime_ = VGameRuntime::LoadFirstScene();
    if (!runtime_) return false;
    bool started = false;
    auto token = VEventManager::Instance()->Listen<GameEvents::GameStart>([&started](auto&) { started = true; });
    const bool ok = Until([&] { return started && !runtime_->IsLoading(); }, 60);
    VEventManager::Instance()->RemoveListener(token);
    return ok;
  }

  bool Act() {
    if (auto* screen = Top<PuzzleGame2Dialog>(); screen && screen->GetTouchEnabled() && screen->Started) {
      eng_->StepSeconds(0.5);
      return Spell(*screen);
    }
    if (auto* clear = Top<VGameClearDialog>(); clear && clear->GetTouchEnabled()) {
      eng_->StepSeconds(2);
      if (Top<VGameClearDialog>() != clear) return false;
      const auto& next = Shown(clear->View()->btnContinue) ? clear->View()->btnContinue : clear->View()->btnTapContinue;
      if (!next) return false;
      next->Click();
      return true;
    }
    if (auto* reward = Top<MainRewardDialog>(); reward && reward->GetTouchEnabled() && reward->View()->CollectButton) {
      reward->View()->CollectButton->Click();
      return true;
    }
    if (auto* pre = Top<MainPreGameDialog>(); pre && pre->GetTouchEnabled() && pre->View()->btnPlay) {
      eng_->StepSeconds(0.5);
      if (Top<MainPreGameDialog>() != pre) return false;
      pre->View()->btnPlay->Click();
      playAsked_ = true;
      return true;
    }
    if (auto* title = Top<MainDialog>(); title && title->GetTouchEnabled() && title->View()->btnPlay) {
      title->View()->btnPlay->Click();
      return true;
    }
    if (auto* map = Top<MainLevelMapDialog>();
        map && !playAsked_ && map->GetTouchEnabled() && !VGameLogic::Instance()->IsSwitchingToLevelMap()) {
      eng_->StepSeconds(1);
      if (Top<MainLevelMapDialog>() != map) return false;
      std::unique_ptr<GroupInfo> group = LevelMapLogic::Instance()->GetGroupInfoByLevel(Level());
      if (!group) return false;
      map->EnterGame(*group, "click");
      return true;
    }
    return false;
  }

  // Every answer of the level, letter by letter from the grid, as the player's taps would give them.
  bool Spell(PuzzleGame2Dialog& screen) {
    playAsked_ = false;
    auto* data = dynamic_cast<Game2PlayData*>(screen.GameData);
    if (!data || !screen.ToolSpell) return false;
    std::vector<std::string> words;
    for (CrossAnswer* a : data->Answers()) words.push_back(a->Content);
    for (const std::string& word : words) {
      for (char ch : word) {
        Game2GridLetter* hit = nullptr;
        for (GridLetter* g : data->AllChooseLetters)
          if (g && g->IsAppear() && g->Content == std::string(1, ch)) {
            hit = dynamic_cast<Game2GridLetter*>(g);
            break;
          }
        if (!hit) return false;
        screen.ToolSpell->OnChooseLetterClick(*hit);
        eng_->StepFrames(2);
      }
      eng_->StepSeconds(1.5);  // the word flies into its row
      if (Top<PuzzleGame2Dialog>() != &screen) return true;  // the last word cleared the level
    }
    return true;
  }

  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> eng_;
  VGameRuntime* runtime_ = nullptr;
  bool playAsked_ = false;
};

void BM_HeapOver150Levels(benchmark::State& state) {
  for (auto _ : state) {
    Session session(BenchFolder("long-session-bench"));
    if (!session.StartReturning(kFirstLevel)) return state.SkipWithError("the game did not start");
    std::map<int, double> heapAfter;  // by levels played
    while (session.Level() < kFirstLevel + kLevels) {
      if (!session.TakeOneStep())
        return state.SkipWithError(("stuck at level " + std::to_string(session.Level())).c_str());
      const int played = session.Level() - kFirstLevel;
      if ((played == 10 || played == 50) && !heapAfter.contains(played)) heapAfter[played] = HeapInUse();
    }
    heapAfter[kLevels] = HeapInUse();
    state.counters["heap_MiB_after_10"] = heapAfter[10] / kMiB;
    state.counters["heap_MiB_after_50"] = heapAfter[50] / kMiB;
    state.counters["heap_MiB_after_150"] = heapAfter[kLevels] / kMiB;
    state.counters["growth_MiB_10_to_150"] = (heapAfter[kLevels] - heapAfter[10]) / kMiB;
    state.counters["growth_MiB_50_to_150"] = (heapAfter[kLevels] - heapAfter[50]) / kMiB;
    state.counters["game_seconds"] = session.GameSeconds();
    // Pictures met for the first time (the first chapter's end comes about 20 levels in) fill the
    // sprite cache once; a leak goes on growing, so the last 100 levels decide, scaled to 150.
    const double perSession = (heapAfter[kLevels] - heapAfter[50]) * kLevels / (kLevels - 50);
    if (perSession >= kMiB) state.SkipWithError("the heap grows by a MiB or more over 150 levels");
  }
}
BENCHMARK(BM_HeapOver150Levels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
