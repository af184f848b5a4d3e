// quillmere: the game in a desktop window, or headless on the manual clock.
//   quillmere [--headless] [--frames N] [--data-dir DIR] [--config FILE]
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "engine/render/window.h"

namespace {

struct Args {
  bool headless = false;
  std::optional<long> frames;
  std::filesystem::path dataDir;
  std::filesystem::path configFile;
  std::filesystem::path resourcesDir = QUILL_RESOURCE_DIR;
};

int Usage(const char* message) {
  std::cerr << "quillmere: " << message << "\n"
            << "usage: quillmere [--headless] [--frames N] [--data-dir DIR] [--config FILE] [--resources DIR]\n";
  return 2;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quillmere";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "quillmere";
  return std::filesystem::current_path() / "quillmere-data";
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      args.headless = true;
    } else if (a == "--frames") {
      const char* v = value();
      char* end = nullptr;
      long n = v ? std::strtol(v, &end, 10) : -1;
      if (!v || *end || n < 0) return Usage("--frames needs a whole number");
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
    } else if (a == "--help" || a == "-h") {
      Usage("the word game");
      return 0;
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  if (args.dataDir.empty()) args.dataDir = DefaultDataDir();

  engine::EngineOptions options;
  options.manualClock = args.headless;
  options.dataDir = args.dataDir;
  options.resourcesDir = args.resourcesDir;
  engine::Engine eng(options);
  if (!args.configFile.empty() && !eng.GetSettings().LoadFile(args.configFile)) return 1;

  std::unique_ptr<engine::Window> window;
  if (!args.headless) {
    window = engine::Window::Open({});
    if (!window) return 1;
  }

  long frame = 0;
  while (!eng.QuitRequested() && (!args.frames || frame < *args.frames)) {
    if (window) window->PumpEvents(eng);
    if (eng.QuitRequested()) break;
    auto frameStart = std::chrono::steady_clock::now();
    eng.Step();
    if (window) {
      window->Present();
      // Vsync paces most displays; this caps the rest near 60 frames per second.
      auto spent = std::chrono::steady_clock::now() - frameStart;
      auto budget = std::chrono::microseconds(16667);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    ++frame;
  }
  eng.Quit();
  return 0;
}
