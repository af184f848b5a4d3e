// The desktop window: an SDL2 window and renderer showing the 1080 x 1920 design canvas letterboxed in
// whatever shape the window has. It feeds the mouse (as touch 0) and keys to Input and keeps the Screen
// size in step with the canvas's part of the window.
// This file and its .cpp are the only ones that include SDL for video; headless runs never open one.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/letterbox.h"

namespace engine {

class Engine;
class Renderer;

struct WindowOptions {
  std::string title = "Quillmere";
  int designWidth = 1080;
  int designHeight = 1920;
  // The window's size in window coordinates; 0 x 0 picks a portrait size that fits the display.
  int width = 0;
  int height = 0;
  Color barColor = Color::FromRgba8(0x14, 0x1d, 0x3b);  // the palette's deep navy, the night sky's shade
};

class Window {
 public:
  // Null (with an error log) when no display can be opened.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  // A message box the player must close, for a fault that stops the game before it opens; false when
  // there is no display to show it on.
  static bool ShowErrorMessage(const std::string& title, const std::string& message);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the window's events: closing asks the engine to quit, minimising pauses it; the mouse and
  // keys are queued on the engine's Input.
  void PumpEvents(Engine& engine);
  // What to draw the frame with (between BeginFrame and EndFrame), then Present shows it.
  Renderer& GetRenderer();
  void Present();
  // A frame that changes nothing is neither drawn nor presented; this one is drawn whole (for a
  // screenshot: some outputs keep no pixels of the frame before).
  void DrawNextFrameWhole();
  // Writes the frame about to be presented (call before presenting) to a PNG file.
  bool WriteFramePng(const std::string& file) const;
  int Width() const;
  int Height() const;
  // Where the canvas sits in the window's output pixels, as last fitted.
  const Letterbox& CanvasBox() const;
  void* NativeRenderer() const;  // SDL_Renderer*, for the drawing backend

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
