/*
 * Builds the subsystems, drives them one frame at a time and takes them down in a fixed order.
 * Other threads hand work over through Post, and RunFrame drains it on the thread that steps the
 * engine. Hooks of all phases share one list, which RunHooks filters by phase. Pausing and the
 * first quit save preferences and wait for the file writer.
 */
#include "engine/core/engine.h"

#include <cassert>

#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/file_writer.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/routine/scheduler.h"

namespace engine {
namespace {
Engine* current = nullptr;
uint64_t nextRunId = 1;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), mainThread_(std::this_thread::get_id()), runId_(nextRunId++) {
  // Engines nest: the destructor puts previous_ back, so they must be destroyed in reverse order
  // of construction.
  previous_ = current;
  current = this;
  if (options_.manualClock) {
    auto clock = std::make_unique<ManualClock>();
    manualClock_ = clock.get();
    clock_ = std::move(clock);
  } else {
    clock_ = std::make_unique<SteadyClock>();
  }
  RegisterEngineComponents();
  routines_ = std::make_unique<RoutineScheduler>(time_);
  scene_ = std::make_unique<Scene>(*routines_);
  std::filesystem::path prefsFile;
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) Log::Error("[Engine] cannot create data folder " + options_.dataDir.string() + ": " + ec.message());
    prefsFile = options_.dataDir / "prefs.json";
  }
  // The callback only posts, so results are delivered from RunPosted, not from wherever the writer
  // signals them.
  writer_ = std::make_unique<FileWriter>([this] { Post([this] { writer_->DeliverResults(); }); });
  prefs_ = std::make_unique<Prefs>(prefsFile);
  prefs_->SetWriter(writer_.get());
  resources_ = std::make_unique<Resources>(options_.resourcesDir);
  settings_ = std::make_unique<Settings>();
}

Engine::~Engine() {
  // Cleared while routines, services and Current() still work, because OnDestroyed hooks may use
  // them.
  scene_->Clear();
  routines_->StopAll();
  scene_.reset();
  routines_.reset();
  // Newest first: a service may use one made before it.
  while (!services_.empty()) services_.pop_back();
  // Whatever is still waiting reaches the disk; its results have no one left to tell.
  prefs_->SetWriter(nullptr);
  writer_.reset();
  current = previous_;
}

void Engine::Step() {
  if (manualClock_) manualClock_->Advance(options_.frameStep);
  RunFrame();
}

void Engine::Step(double seconds) {
  assert(manualClock_ && "Step(seconds) needs the manual clock");
  manualClock_->Advance(seconds);
  RunFrame();
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
  // The slack absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which without it
  // would cost an eleventh frame for one second.
  double end = time_.sinceStartup + seconds - 1e-9;
  while (time_.sinceStartup < end) Step();
}

void Engine::RunFrame() {
  time_.BeginFrame(clock_->Seconds());
  phase_ = FramePhase::Input;
  RunHooks(FramePhase::Input);
  phase_ = FramePhase::Update;
  RunPosted();
  RunHooks(FramePhase::Update);
  scene_->RunUpdate();
  routines_->Tick();
  phase_ = FramePhase::Late;
  scene_->RunLateUpdate();
  RunHooks(FramePhase::Late);
  scene_->FlushDestroyed();
  phase_ = FramePhase::Layout;
  RunHooks(FramePhase::Layout);
  phase_ = FramePhase::Draw;
  RunHooks(FramePhase::Draw);
  phase_.reset();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.run = nullptr;  // swept after the current pass
}

void Engine::RunHooks(FramePhase phase) {
  // The size is read again on each turn, so a hook added to this phase during the pass still runs
  // in it.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].run) continue;
    // The copy keeps the function alive while it runs, even if adding a hook reallocates hooks_ or
    // the hook removes itself.
    auto run = hooks_[i].run;  // a hook may add or remove hooks
    try {
      run();
    } catch (const std::exception& e) {
      Log::Error(std::string("[Engine] frame hook threw: ") + e.what());
    }
  }
  std::erase_if(hooks_, [](const Hook& h) { return !h.run; });
}

void Engine::Post(std::function<void()> action) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(action));
}

void Engine::RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postMutex_);
    // Taking the whole batch frees the lock before the actions run, so an action may call Post;
    // what it posts waits for the next frame.
    batch.swap(posted_);
  }
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("[Engine] posted action threw: ") + e.what());
    }
  }
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->BroadcastPause(paused);
  if (!paused) return;
  // Saved after the broadcast, so preferences that components set in OnApplicationPause are
  // included.
  prefs_->Save();
  AwaitWrites();
}

void Engine::AwaitWrites() {
  if (!writer_->WaitIdle(std::chrono::seconds(2)))
    Log::Warning("[Engine] files still being written after 2 s; each keeps its last good copy");
  // Delivered directly, since a posted delivery would wait for a frame that may not come.
  writer_->DeliverResults();
}

void Engine::Quit() {
  quitRequested_ = true;
  if (quitSent_) return;
  // Set before the broadcast, so a component calling Quit from OnApplicationQuit does not start a
  // second one.
  quitSent_ = true;
  scene_->BroadcastQuit();
  prefs_->Save();
  AwaitWrites();
}

}  // namespace engine
