// The desktop window: an SDL2 window and renderer, portrait, scaled from the 1080 x 1920 design canvas.
// This file and its .cpp are the only ones that include SDL for video; headless runs never open one.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;

struct WindowOptions {
  std::string title = "Quillmere";
  int designWidth = 1080;
  int designHeight = 1920;
};

class Window {
 public:
  // Null (with an error log) when no display can be opened.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the window's events: closing asks the engine to quit, minimising pauses it.
  void PumpEvents(Engine& engine);
  void Present();
  int Width() const;
  int Height() const;
  void* NativeRenderer() const;  // SDL_Renderer*, for the drawing backend

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
