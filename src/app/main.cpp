// quillmere: the game in a desktop window, or headless on the manual clock.
//   quillmere [--headless] [--frames N] [--data-dir DIR] [--config FILE] [--demo [NAME]] [--map N] [--screenshot FILE]
//             [--until-start] [--crossword N] [--level N] [--window WxH] [--scroll]
//             [--debug-panel [open]] (test builds)
// Without --demo the game itself starts: splash, loading, then the title (with --crossword N, level N
// on the crossword screen over it; with --level N, level N on the spelling screen).
// --demo shows the engine's demo screen, --demo dialogs the dialog stack's, --demo widgets the widget
// gallery, --demo splash, loading, title, settings, message or toast that screen or overlay, --demo reward
// the reward dialog, --demo privacy or privacy_help the privacy dialog, --demo consent the consent box;
// --screenshot writes the last frame to a PNG file (the window's own pixels, or headless an offscreen
// drawing); --until-start ends the run once the start-up has announced GameStart and prints its frame
// and CPU time (see startup_meter.h); --window opens the window at that size (the canvas keeps its shape);
// --scroll drags the screen to and fro every second (see scroll_drag.h), for measuring a map that scrolls.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/level_start.h"
#include "runtime/level_scratch.h"
#include "engine/assets/resources.h"
#include "engine/assets/streaming_assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/frame_pace.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/file_io.h"
#include "engine/io/settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/window.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_frame.h"
#include "foundation/context/game_context.h"
#include "gamedata/record/save_start_check.h"
#include "gamedata/tables/project_config.h"
#include "scroll_drag.h"
#include "startup_meter.h"
#include "runtime/game_runtime.h"
#include "levelmap/dialogs/main_level_map_screen.h"
#include "daily/demo/reward_demo.h"
#include "platform/demo/platform_demo.h"
#include "platform/desktop_platform.h"
#include "platform/sdk_connector.h"
#include "ui/demo/dialogs_demo.h"
#include "ui/demo/screens_demo.h"
#include "ui/widgets/widget_gallery.h"
#ifdef QUILL_DEBUG_TOOLS
#include "debug/debug_tools.h"
#include "foundation/ports/game_ports.h"
#endif

namespace {

// The demo screen's behaviour: a counting button with a press bounce, a spinning star, a filling bar.
class EngineDemo : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override {
    fields.Value("button", button_);
    fields.Value("counter", counter_);
    fields.Value("spinner", spinner_);
    fields.Value("progress", progress_);
    fields.Value("sound", sound_);
  }
  void OnStart() override {
    using engine::Tweens;
    if (engine::Button* button = button_.Get()) {
      button->AddClickListener([this] { OnClicked(); });
    }
    if (engine::RectTransform* spinner = spinner_.Get())
      Tweens::RotateLocal(*spinner, -360, 4).SetRelative().SetEase(engine::Ease::Linear).SetLoops(-1);
    if (engine::Image* bar = progress_.Get())
      Tweens::FillAmount(*bar, 1, 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
  void OnUpdate() override {
    if (engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) engine::Engine::Current().Quit();
  }

 private:
  void OnClicked() {
    ++clicks_;
    if (engine::AudioSource* sound = sound_.Get()) sound->PlayOneShot(sound->Clip());
    if (engine::Text* counter = counter_.Get())
      counter->SetText("Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times"));
    engine::Button* button = button_.Get();
    if (!button) return;
    engine::Transform& t = button->transform();
    engine::Tweens::Kill(&t, true);
    engine::Tweens::CreateSequence(&t)
        .Append(engine::Tweens::Scale(t, 1.12f, 0.08f))
        .Append(engine::Tweens::Scale(t, 1.f, 0.12f));
  }

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Text> counter_;
  engine::Ref<engine::RectTransform> spinner_;
  engine::Ref<engine::Image> progress_;
  engine::Ref<engine::AudioSource> sound_;
  int clicks_ = 0;
};

constexpr long kMaxFrames = 1'000'000'000;

struct Args {
  bool headless = false;
  bool demo = false;
  std::string demoName;  // empty: the engine's demo screen
  std::filesystem::path screenshot;
  std::optional<long> frames;
  std::filesystem::path dataDir;
  std::filesystem::path configFile;
  std::filesystem::path resourcesDir = QUILL_RESOURCE_DIR;
  bool untilStart = false;
  std::optional<int> mapChapter;  // --map N: chapter N's map with the map screen over it
  int crossword = 0;  // a level to open on the crossword screen after start-up
  std::optional<int> level;
  int windowWidth = 0, windowHeight = 0;  // 0: a size that fits the display
  bool scroll = false;
  std::optional<bool> debugPanel;  // --debug-panel [open]: loaded at start, true: its buttons shown
};

int Usage(const char* message) {
  std::cerr << "quillmere: " << message << "\n"
            << "usage: quillmere [--headless] [--frames N] [--data-dir DIR] [--config FILE] [--resources DIR]"
               " [--demo [dialogs|widgets|splash|loading|title|settings|message|toast|reward|privacy|privacy_help|consent]]"
               " [--map N]"
               " [--screenshot FILE] [--until-start] [--crossword N] [--level N] [--window WxH] [--scroll]"
#ifdef QUILL_DEBUG_TOOLS
               " [--debug-panel [open]]"
#endif
               "\n";
  return 2;
}

// "540x960": width and height, each from 100 to 10000.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const char* end = text.data() + text.size();
  auto [x, widthError] = std::from_chars(text.data(), end, width);
  if (widthError != std::errc() || x == end || *x != 'x') return false;
  auto [y, heightError] = std::from_chars(x + 1, end, height);
  return heightError == std::errc() && y == end && width >= 100 && height >= 100 && width <= 10000 && height <= 10000;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quillmere";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "quillmere";
  std::error_code ec;
  return std::filesystem::current_path(ec) / "quillmere-data";
}

}  // namespace

int main(int argc, char** argv) {
  const double cpuAtMain = StartupMeter::CpuMs();
  Args args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      args.headless = true;
    } else if (a == "--frames") {
      const char* v = value();
      long n = -1;
      const char* end = v ? v + std::strlen(v) : nullptr;
      // Out of range is refused too: a saturated count would run for ever.
      if (!v || std::from_chars(v, end, n).ptr != end || n < 0 || n > kMaxFrames)
        return Usage("--frames needs a whole number from 0 to 1000000000");
      args.frames = n;
    } else if (a == "--data-dir") {
      const char* v = value();
      if (!v) return Usage("--data-dir needs a folder");
      args.dataDir = v;
    } else if (a == "--config") {
      const char* v = value();
      if (!v) return Usage("--config needs a file");
      args.configFile = v;
    } else if (a == "--resources") {
      const char* v = value();
      if (!v) return Usage("--resources needs a folder");
      args.resourcesDir = v;
    } else if (a == "--level") {
      const char* v = value();
      int n = 0;
      const char* end = v ? v + std::strlen(v) : nullptr;
      if (!v || std::from_chars(v, end, n).ptr != end || n < 1) return Usage("--level needs a level number from 1");
      args.level = n;
    } else if (a == "--demo") {
      args.demo = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') args.demoName = argv[++i];
      if (!args.demoName.empty() && args.demoName != "dialogs" && args.demoName != "widgets" &&
          args.demoName != "reward" && !ui::IsScreensDemo(args.demoName) && !platform::IsPlatformDemo(args.demoName))
        return Usage("--demo knows dialogs, widgets, splash, loading, title, settings, message, toast, reward, privacy,"
                     " privacy_help and consent");
    } else if (a == "--screenshot") {
      const char* v = value();
      if (!v) return Usage("--screenshot needs a file");
      args.screenshot = v;
    } else if (a == "--until-start") {
      args.untilStart = true;
    } else if (a == "--map") {
      const char* v = value();
      int n = 0;
      const char* end = v ? v + std::strlen(v) : nullptr;
      if (!v || std::from_chars(v, end, n).ptr != end || n < 1 || n > 1000)
        return Usage("--map needs a chapter number from 1 to 1000");
      args.mapChapter = n;
    } else if (a == "--debug-panel") {
#ifdef QUILL_DEBUG_TOOLS
      args.debugPanel = i + 1 < argc && std::string_view(argv[i + 1]) == "open";
      if (*args.debugPanel) ++i;
#else
      return Usage("--debug-panel: this build has no debug panel");
#endif
    } else if (a == "--crossword") {
      const char* v = value();
      int n = 0;
      const char* end = v ? v + std::strlen(v) : nullptr;
      if (!v || std::from_chars(v, end, n).ptr != end || n < 1 || n > 100000)
        return Usage("--crossword needs a level number from 1 to 100000");
      args.crossword = n;
    } else if (a == "--window") {
      const char* v = value();
      if (!v || !ParseWindowSize(v, args.windowWidth, args.windowHeight))
        return Usage("--window needs a size like 540x960, each side from 100 to 10000");
    } else if (a == "--scroll") {
      args.scroll = true;
    } else if (a == "--help" || a == "-h") {
      Usage("the word game");
      return 0;
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  if (args.dataDir.empty()) args.dataDir = DefaultDataDir();
  // Nothing is played when progress could not be kept: the player would lose all they earn.
  if (std::optional<std::string> problem = engine::fileio::CheckWritableFolder(args.dataDir)) {
    std::cerr << "quillmere: your progress cannot be saved: the data folder " << args.dataDir.string() << " "
              << *problem << "; free that folder or choose another one with --data-dir\n";
    if (!args.headless) {
      // The message box does not wrap its lines.
      std::string text = "Your progress cannot be saved.\n\nThe data folder\n" + args.dataDir.string() + "\n" + *problem +
                         ".\n\nFree that folder or choose another one\nwith --data-dir, then start again.";
      engine::Window::ShowErrorMessage("Quillmere cannot start", text);
    }
    return 1;
  }
  // Nor when the progress there could not be read: a new player would be saved over it.
  if (std::optional<std::string> problem = args.demo ? std::nullopt : save_start::CheckDataFolder(args.dataDir)) {
    engine::Log::Error("quillmere: " + *problem + " (in " + args.dataDir.string() +
                       "); nothing was changed; start again once the disk reads");
    if (!args.headless) {
      std::string text = "Your saved progress cannot be read\nfrom the data folder\n" + args.dataDir.string() +
                         "\n\n" + *problem + ".\n\nNothing was changed. Check the disk,\nthen start again.";
      engine::Window::ShowErrorMessage("Quillmere cannot start", text);
    }
    return 1;
  }

  engine::EngineOptions options;
  options.manualClock = args.headless;
  options.dataDir = args.dataDir;
  // Declared before the engine so that it outlives the engine's last write.
  std::optional<runtime::ScratchDataFolder> scratch;
  if (args.crossword > 0 || args.level) {
    std::string problem;
    scratch = runtime::ScratchDataFolder::CopyOf(args.dataDir, problem);
    if (!scratch) {
      std::cerr << "quillmere: the level cannot be played apart from your progress: " << problem << "\n";
      return 1;
    }
    options.dataDir = scratch->Path();
  }
  options.resourcesDir = args.resourcesDir;
  engine::Engine eng(options);
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
  if (!args.configFile.empty() && !eng.GetSettings().LoadFile(args.configFile)) return 1;
  ProjectConfig::DeclareSettings(eng.GetSettings());
  eng.GetSettings().ReportUndeclared();
  KivSDK::GameContext::Current().Project() = ProjectConfig::GetProjectInfo();

  std::unique_ptr<engine::Window> window;
  if (!args.headless) {
    engine::WindowOptions windowOptions;
    windowOptions.width = args.windowWidth;
    windowOptions.height = args.windowHeight;
    window = engine::Window::Open(windowOptions);
    if (!window) return 1;
    engine::AudioSystem::Get().OpenMixer();  // stays silent when there is no audio output
  }
  // The game's root sets its own pace at creation; demos and single screens keep the game's.
  engine::FramePace::Get().SetTargetFrameRate(VGameRuntime::kTargetFrameRate);
  platform::PlugDesktopPlatform();
  game::controller::KivSDK_Connector::OnBeforeSceneLoadRuntimeMethod();
  if (args.demo && args.demoName == "dialogs") {
    if (!ui::StartDialogsDemo()) return 1;
  } else if (args.demo && args.demoName == "widgets") {
    widgets::BuildWidgetGallery();
  } else if (args.demo && ui::IsScreensDemo(args.demoName)) {
    if (!ui::StartScreensDemo(args.demoName)) return 1;
  } else if (args.mapChapter) {
    if (!levelmap::StartMapScreen(*args.mapChapter)) return 1;
  } else if (args.demo && platform::IsPlatformDemo(args.demoName)) {
    if (!platform::StartPlatformDemo(args.demoName)) return 1;
  } else if (args.demo && args.demoName == "reward") {
    if (!daily::StartRewardDemo()) return 1;
  } else if (args.demo) {
    engine::ComponentRegistry::Register<EngineDemo>("EngineDemo");
    if (!eng.GetResources().Instantiate("Demo/Engine_Demo")) return 1;
  } else if (VGameRuntime* runtime = VGameRuntime::LoadFirstScene()) {
    if (args.crossword > 0) runtime::StartLevelAfterStartup(runtime, args.crossword, false);
#ifdef QUILL_DEBUG_TOOLS
    // The start-up list plugs the debug tools in its first frames: the panel loads once they are there.
    if (args.debugPanel) {
      auto hook = std::make_shared<int>(-1);
      *hook = eng.AddFrameHook(engine::FramePhase::Update, [&eng, hook, open = *args.debugPanel] {
        auto* tools = dynamic_cast<DebugTools*>(&Ports::Debug());
        if (!tools || *hook < 0) return;
        tools->LoadAtStart(open);
        eng.RemoveFrameHook(*hook);
        *hook = -1;
      });
    }
#endif
    if (args.level) runtime::StartLevelAfterStartup(runtime, *args.level, true);
  } else {
    return 1;
  }
  std::optional<StartupMeter> meter;
  if (args.untilStart && !args.demo) meter.emplace().Begin(cpuAtMain);

  // Drawing happens inside the engine's frame: its draw phase renders the frame (offscreen cameras, the
  // world, the UI's draw list) to the target. Headless runs that end in a screenshot draw every frame, so
  // captures and camera renders taken on the way are in the picture as they would be in the window.
  engine::UiFrame& ui = engine::UiFrame::Get();
  std::unique_ptr<engine::OffscreenRenderer> offscreen;
  if (window) {
    ui.SetTarget(&window->GetRenderer());
  } else if (!args.screenshot.empty()) {
    const engine::Screen& screen = engine::Screen::Get();
    offscreen = std::make_unique<engine::OffscreenRenderer>(screen.Width(), screen.Height());
    if (!offscreen->IsValid()) return 1;
    ui.SetTarget(offscreen.get());
  }
  long frame = 0;
  while (!eng.QuitRequested() && (!args.frames || frame < *args.frames) && !(meter && meter->Started())) {
    if (window) window->PumpEvents(eng);
    if (eng.QuitRequested()) break;
    auto frameStart = std::chrono::steady_clock::now();
    const bool lastFrame = args.frames && frame + 1 == *args.frames;
    if (meter) meter->BeforeFrame();
    if (window && lastFrame && !args.screenshot.empty()) window->DrawNextFrameWhole();
    if (args.scroll) {
      const engine::Screen& screen = engine::Screen::Get();
      app::QueueScrollDrag(frame, static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    }
    eng.Step();
    if (meter) meter->AfterFrame();
    if (window) {
      if ((lastFrame || eng.QuitRequested()) && !args.screenshot.empty()) {
        if (window->WriteFramePng(args.screenshot.string()))
          std::cout << "quillmere: screenshot written to " << args.screenshot.string() << "\n";
        args.screenshot.clear();
      }
      window->Present();
      // Vsync paces most displays; the engine's target caps the rest.
      auto spent = std::chrono::steady_clock::now() - frameStart;
      std::optional<std::chrono::microseconds> budget = engine::FramePace::Get().FrameBudget();
      if (budget && spent < *budget) std::this_thread::sleep_for(*budget - spent);
    }
    ++frame;
  }
  ui.SetTarget(nullptr);
  if (meter) meter->Report();
  int status = 0;
  if (offscreen) {
    // A run ended before its first frame draws one for its picture.
    if (frame == 0) {
      ui.SetTarget(offscreen.get());
      eng.Step();
      ui.SetTarget(nullptr);
    }
    if (offscreen->WritePng(args.screenshot))
      std::cout << "quillmere: screenshot written to " << args.screenshot.string() << "\n";
    else
      status = 1;
  }
  eng.Quit();
  return status;
}
