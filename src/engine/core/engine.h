// Engine: owns the scene, the clocks, the routine scheduler, preferences, resources and settings, and
// runs one frame as a fixed sequence of phases, the same with a window or headless:
//   time -> input hooks -> posted actions -> update hooks -> start/update -> routines
//   -> late update -> late hooks (tweens) -> deferred destruction -> layout hooks -> draw hooks.
// Layout runs once per frame, after everything that may move or destroy objects; drawing follows it.
// One engine is current at a time (the program's, or a test's).
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/time.h"

namespace engine {

class FileWriter;
class Prefs;
class Resources;
class RoutineScheduler;
class Scene;
class Settings;

struct EngineOptions {
  bool manualClock = true;         // tests and headless runs; false: the steady real clock
  double frameStep = 1.0 / 64.0;   // what Step() advances the manual clock by
  std::filesystem::path dataDir;   // persistent data folder and preferences; empty: preferences in memory
  std::filesystem::path resourcesDir;
};

enum class FramePhase { Input, Update, Late, Layout, Draw };

// Base of per-engine services made on first use (tweens, input, audio). They are destroyed after the
// scene, so a component's OnDestroyed may still reach them.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();
  // Distinct for every engine made in this process: one run of the game, or one test.
  uint64_t RunId() const { return runId_; }

  // Subsystems
  Scene& GetScene() { return *scene_; }
  RoutineScheduler& Routines() { return *routines_; }
  Prefs& GetPrefs() { return *prefs_; }
  // The thread every file replace of the running game goes through; joined at teardown.
  FileWriter& GetFileWriter() { return *writer_; }
  Resources& GetResources() { return *resources_; }
  Settings& GetSettings() { return *settings_; }
  const FrameTime& GetTime() const { return time_; }
  FrameTime& MutableTime() { return time_; }
  const EngineOptions& Options() const { return options_; }
  const std::filesystem::path& DataDir() const { return options_.dataDir; }

  // Frames
  void Step();                   // one frame (manual clock: advanced by frameStep)
  void Step(double seconds);     // one frame after advancing the manual clock by `seconds`
  void StepFrames(int frames);
  void StepSeconds(double seconds);  // frames of frameStep until `seconds` have passed
  ManualClock* GetManualClock() { return manualClock_; }
  // The phase the current frame is in; none between frames. Posted actions count as Update.
  std::optional<FramePhase> RunningPhase() const { return phase_; }

  // Hooks for engine services (tweens, input, drawing); each runs once per frame in its phase.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // Services: one of each type per engine, constructed as T(Engine&) on first use.
  template <class T> T& GetService();

  // Threads
  // Runs `action` on the main thread at the start of the next frame; callable from any thread.
  void Post(std::function<void()> action);
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Application
  // Pausing and quitting wait for the file writer, at most 2 s, so a killed app loses nothing.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  // Sends quit to every component, saves preferences, and asks the program's loop to end.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  void RunFrame();
  void RunHooks(FramePhase phase);
  void RunPosted();
  void AwaitWrites();

  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  FrameTime time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<FileWriter> writer_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Settings> settings_;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  std::vector<Hook> hooks_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
  int nextHookId_ = 1;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::thread::id mainThread_;
  std::optional<FramePhase> phase_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  Engine* previous_ = nullptr;
  uint64_t runId_;
};

template <class T>
T& Engine::GetService() {
  static_assert(std::is_base_of_v<EngineService, T>);
  for (auto& [type, service] : services_)
    if (type == std::type_index(typeid(T))) return static_cast<T&>(*service);
  auto fresh = std::make_unique<T>(*this);
  T& ref = *fresh;
  services_.emplace_back(std::type_index(typeid(T)), std::move(fresh));
  return ref;
}

}  // namespace engine
