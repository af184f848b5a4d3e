// Per-frame costs of the audio manager and the reward flights, against the 16.7 ms frame: eight
// sound effects started in one frame, and the frames of a 30-coin flight (five icons to a counter).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data_logic.h"
#include "ui/audio/audio_manager.h"
#include "ui/fly/fly_icons.h"
#include "ui/fly/res_fly_target.h"

namespace {

engine::EngineOptions Headless() {
  engine::EngineOptions options;
  options.manualClock = true;
  options.resourcesDir = QUILL_BENCH_RESOURCES;
  return options;
}

void BM_EightSoundsInOneFrame(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng(Headless());
  eng.StepFrames(1);
  VAudioManager* audio = VAudioManager::Instance();
  audio->Init();
  const char* names[] = {"connect_1", "connect_2", "connect_3", "cancel_1", "open", "close", "tips", "button_click"};
  for (const char* n : names) audio->PlaySound(n);  // clips decoded once, as in a game that has played them
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const char* n : names) benchmark::DoNotOptimize(audio->PlaySound(n));
    eng.Step();
  }
  double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["percent_of_16.7ms"] = 100.0 * perFrame / 16.7e-3;
}
BENCHMARK(BM_EightSoundsInOneFrame)->Unit(benchmark::kMicrosecond);

// Flight frames only: each iteration starts a flight and steps its 73 frames; the figure is per frame.
void BM_FrameOfAThirtyCoinFlight(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng(Headless());
  eng.StepFrames(1);
  VAudioManager::Instance()->Init();
  auto icons = std::make_shared<FlyIcons>();
  engine::GameObject* effect = engine::GameObject::Create("effect");
  icons->SetIconParent(effect);
  engine::GameObject* prefab = engine::GameObject::Create("CoinIcon");
  prefab->SetActive(false);
  icons->AddPool("COIN", prefab, "coin_add");
  auto* logic = engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
  logic->SetFlyServices(icons);
  auto& rect = engine::RectTransform::CreateObject("CoinLabel");
  rect.SetPosition({300, 800, 0});
  rect.gameObject().AddComponent<engine::Text>();
  rect.gameObject().AddComponent<VUserResLabel>()->refreshOnStart = false;
  eng.StepFrames(1);
  constexpr int kFrames = 73;
  double spent = 0;
  for (auto _ : state) {
    VEventManager::Instance()->Send(
        GameEvents::IconFlyAnim::Create(ItemType::COIN, {0, 0, 0}, 30, "bench", false));
    auto start = std::chrono::steady_clock::now();
    eng.StepFrames(kFrames);
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["icons_made"] = effect->ChildCount();
  const double perFrame = spent / static_cast<double>(state.iterations() * kFrames);
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["percent_of_16.7ms"] = 100.0 * perFrame / 16.7e-3;
}
BENCHMARK(BM_FrameOfAThirtyCoinFlight)->Unit(benchmark::kMillisecond);

}  // namespace
