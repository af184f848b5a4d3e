// A frame of the crossword screen while a seven-letter word's letters fly into their cells and five
// bonus coins fly to the counter (the outcome routines, tweens, flights and layout), against the
// 16.7 ms frame. Only the frames with all twelve items in the air are timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/outcome_components.h"
#include "ui/fly/fly_icons.h"
#include "ui/widgets/widget_components.h"

#include "../tests/puzzle/outcome_fake_screen.h"
#include "../tests/puzzle/puzzle_fakes.h"
#include "bench_folder.h"

namespace {

// The seven letters of the first word fill the width of 7. The second word starts in column 6, on
// the final s of the first, so the two share that cell and take nine cells together.
constexpr const char* kLevel =
    R"({"1": {"ans": ["letters", "set"], "ansfreq": [1, 2], "layout": [[0, 0, 1], [6, 0, 0]], "w": 7, "h": 3}})";

// Makes a child with a fixed size of 100 x 100. Callers get a reference and don't own the node.
engine::RectTransform& Node(const char* name, engine::GameObject* parent) {
  engine::RectTransform& r = engine::RectTransform::CreateObject(name, parent);
  r.SetSizeDelta({100, 100});
  return r;
}

void BM_FrameWithSevenLettersAndFiveCoinsInFlight(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  const std::filesystem::path folder = BenchFolder("quill_outcome_bench");
  double spent = 0;
  int64_t frames = 0;
  // Each iteration builds a new engine and screen and plays the flight from its start, while spent
  // and frames add up over all iterations.
  for (auto _ : state) {
    engine::EngineOptions options;
    // Game time moves with the steps below and not with the wall clock, so a slow machine doesn't
    // change how far a flight gets in a frame.
    options.manualClock = true;
    options.resourcesDir = QUILL_BENCH_RESOURCES;
    engine::Engine eng(options);
    engine::Screen::Get().SetSize(1080, 1920);
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    RegisterWidgetComponents();
    RegisterOutcomeComponents();
    auto& canvas = engine::RectTransform::CreateObject("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    auto icons = std::make_shared<FlyIcons>();
    icons->SetIconParent(&canvas.gameObject());
    auto* logic = engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
    logic->SetFlyServices(icons);
    engine::RectTransform& counter = Node("CoinCounter", &canvas.gameObject());
    counter.SetAnchoredPosition({400, 900});

    puzzle_test::PuzzleWorld world(folder.string(), kLevel, "{}");
    std::unique_ptr<GamePlayData> data = world.Play(1);
    outcome_test::FakeScreen screen;
    screen.data = data.get();
    screen.coinCounter = &counter;
    // Matches the seven letters of the word answered below.
    screen.linkedCount = 7;
    auto* outcomes = Node("Screen", &canvas.gameObject()).gameObject().AddComponent<PuzzleGameOutcomes>();
    screen.outcomes = outcomes;
    OutcomeView view;
    view.floatArea = Node("FloatArea", &canvas.gameObject()).gameObject().AddComponent<FloatAreaView>();
    engine::RectTransform& templ = Node("FloatLetter", &canvas.gameObject());
    auto* letter = templ.gameObject().AddComponent<FloatAreaLetterView>();
    letter->letterType = ELetterType::Text;
    letter->txtLetter = Node("Text", &Node("Holder", &templ.gameObject()).gameObject()).gameObject().AddComponent<engine::Text>();
    letter->coin = &Node("Coin", &templ.gameObject()).gameObject();
    // The clip has just a name and a length, with no curves of its own.
    letter->coin->AddComponent<engine::Animation>()->AddClip({.name = "coinfly_01_appear", .length = 0.25f});
    // The template is switched off once it is complete; it serves as the source for the copies
    // made in fetch.
    templ.gameObject().SetActive(false);
    std::vector<engine::GameObject*> spare;
    // A small pool: the item returned last is handed out first, and the template is copied when
    // none is spare. Both callbacks capture this iteration's locals by reference, so they must not
    // be called after it ends.
    view.floatArea->fetch = [&] {
      if (spare.empty()) return engine::Instantiate(templ.gameObject(), nullptr);
      engine::GameObject* o = spare.back();
      spare.pop_back();
      return o;
    };
    view.floatArea->recycle = [&](engine::GameObject* o) {
      o->SetActive(false);
      spare.push_back(o);
    };
    engine::GameObject& linked = Node("Linked", &canvas.gameObject()).gameObject();
    linked.AddComponent<engine::Animation>()->AddClip({.name = "linked_right", .length = 0.25f});
    view.linkedLetterParent = &linked;
    // Comes after the view has its callbacks, letter parent and float area. The step that follows
    // gives the new objects one untimed frame before the flight.
    outcomes->Init(screen, view);
    eng.StepFrames(1);

    CrossAnswer* answer = nullptr;
    // Fills in answer, which is passed on unchecked below, so the word must be one of the answers
    // in kLevel.
    data->CheckAnswer("letters", answer);
    // All five letters get their bonus before the first is collected. Coins and letters are then
    // started with no step in between, so that the 5 coins and 7 letters can be in the air
    // together.
    for (int x = 0; x < 5; ++x) data->allLetters[static_cast<size_t>(x)]->TryToSetBonus(BonusLetterType::GAME_BONUS);
    for (int x = 0; x < 5; ++x) outcomes->CollectBonus(data->allLetters[static_cast<size_t>(x)]);
    outcomes->StartRoutine(outcomes->ProcessRightAnswer(answer));
    for (int f = 0; f < 64 * 2; ++f) {
      // Read before the step, so the count is the one the frame starts with. The frame that
      // launches the twelfth item is left out, and the one in which the first item lands is still
      // timed.
      const bool busy = view.floatArea->InFlight() == 12;
      auto start = std::chrono::steady_clock::now();
      eng.Step();
      if (busy) {
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
      }
    }
  }
  std::filesystem::remove_all(folder);
  // If the count never reached twelve, the result is 0 and not a division by zero, and
  // timed_frames shows 0 as well. Otherwise 0.08 s over 400 frames gives 200 microseconds, about
  // 1.2 percent of the frame.
  const double perFrame = frames ? spent / static_cast<double>(frames) : 0;
  state.counters["timed_frames"] = static_cast<double>(frames);
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["percent_of_16.7ms"] = 100.0 * perFrame / 16.7e-3;
}
// The library's own time covers the set-up and all 128 steps of an iteration, so frame_us is the
// figure for a single frame.
BENCHMARK(BM_FrameWithSevenLettersAndFiveCoinsInFlight)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
