#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> output;
  std::unique_ptr<WindowRenderer> drawing;
  bool software = false;  // SDL's software renderer: the window's surface keeps its pixels between presents
  WindowOptions options;
  Letterbox box;

  // Window coordinates (y down) to output pixels, which differ on high-density displays.
  Vector2 ToOutput(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {x * static_cast<float>(pw) / std::max(ww, 1), y * static_cast<float>(ph) / std::max(wh, 1)};
  }
  // Fits the canvas to the window's output again; the Screen is the canvas's part of it.
  void Refit() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    if (pw <= 0 || ph <= 0) return;
    box = Letterbox::Fit(pw, ph, options.designWidth, options.designHeight);
    output->SetLetterbox(box, options.barColor);
    drawing->Invalidate();
    Screen::Get().SetSize(box.width, box.height);
  }
};

namespace {

bool ToKeyCode(SDL_Keycode key, KeyCode& out) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_TAB: out = KeyCode::Tab; return true;
    case SDLK_LEFT: out = KeyCode::Left; return true;
    case SDLK_RIGHT: out = KeyCode::Right; return true;
    case SDLK_UP: out = KeyCode::Up; return true;
    case SDLK_F12: out = KeyCode::F12; return true;
    case SDLK_DOWN: out = KeyCode::Down; return true;
    default: return false;
  }
}

// An OpenGL renderer whose driver is a software rasteriser (no GPU: Mesa's llvmpipe and its kin).
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl.find(cpu) != std::string_view::npos) return true;
  return false;
}

}  // namespace

bool Window::ShowErrorMessage(const std::string& title, const std::string& message) {
  // With the video subsystem up, SDL shows the box through the display's own driver.
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
  if (!shown) Log::Error(std::string("[Window] cannot show a message box: ") + SDL_GetError());
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("[Window] cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) {
    // Portrait window that fits the display: the design canvas scaled down to about 85% of its height.
    height = 960;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) height = std::min(height, mode.h * 85 / 100);
    width = height * options.designWidth / options.designHeight;
  }

  auto w = std::unique_ptr<Window>(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->options = options;
  w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->impl_->window) {
    Log::Error(std::string("[Window] cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  // SDL would show the software renderer's frames through a second, OpenGL renderer: on a desktop
  // without a GPU that rasterises every frame once more on the CPU (1.8 times the cores under Xvfb).
  // The display's own framebuffer is used instead; the environment can still choose otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (w->impl_->renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RasterisesOnTheCpu(w->impl_->renderer)) {
    // Mesa's CPU rasteriser redraws every frame whole on all cores (two of them at 60 fps under Xvfb);
    // SDL's software renderer repaints only what changed.
    Log::Info("[Window] OpenGL runs on the CPU here: drawing with SDL's software renderer instead");
    SDL_DestroyRenderer(w->impl_->renderer);
    w->impl_->renderer = nullptr;
  }
  if (!w->impl_->renderer) w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->impl_->renderer) {
    Log::Error(std::string("[Window] cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(w->impl_->renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  w->impl_->software = SDL_GetRendererInfo(w->impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  w->impl_->output = std::make_unique<SdlRenderer>(w->impl_->renderer);
  w->impl_->output->SetKeepScaledCopies(w->impl_->software);
  w->impl_->drawing = std::make_unique<WindowRenderer>(*w->impl_->output, w->impl_->software);
  w->impl_->Refit();
  return w;
}

Window::~Window() {
  if (!impl_) return;
  impl_->drawing.reset();
  impl_->output.reset();  // its textures belong to the SDL renderer
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last subsystem out also shuts SDL's own helpers (the desktop bus) down.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::PumpEvents(Engine& engine) {
  Input& input = engine.GetService<Input>();
  SDL_Event e;
  KeyCode key;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The close button is a way out like any other: the game pauses (and saves) first.
      case SDL_QUIT:
        engine.SetPaused(true);
        engine.Quit();
        break;
      case SDL_MOUSEBUTTONDOWN: {
        // A press on the bars touches nothing; a release or move there still reaches a press in progress.
        const Vector2 at = impl_->ToOutput(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT && impl_->box.Contains(at))
          input.QueuePointerDown(impl_->box.ToScreen(at));
        else if (e.button.button == SDL_BUTTON_RIGHT)
          input.QueueSecondaryClick();
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.QueuePointerUp(impl_->box.ToScreen(impl_->ToOutput(e.button.x, e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        input.QueuePointerMove(impl_->box.ToScreen(impl_->ToOutput(e.motion.x, e.motion.y)));
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && ToKeyCode(e.key.keysym.sym, key)) input.QueueKey(key, true);
        break;
      case SDL_KEYUP:
        if (ToKeyCode(e.key.keysym.sym, key)) input.QueueKey(key, false);
        break;
      case SDL_APP_WILLENTERBACKGROUND: engine.SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.SetPaused(false); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetPaused(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->Refit();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) impl_->drawing->Invalidate();
        break;
      default: break;
    }
  }
}

Renderer& Window::GetRenderer() { return *impl_->drawing; }

void Window::Present() {
  const std::optional<std::vector<PixelBox>>& changed = impl_->drawing->Changed();
  if (changed && changed->empty()) return;  // the window shows this frame already
  if (!changed || !impl_->software) {
    SDL_RenderPresent(impl_->renderer);
    return;
  }
  // The software renderer draws into the window's surface: only the changed boxes go to the display.
  SDL_RenderFlush(impl_->renderer);
  std::vector<SDL_Rect> rects;
  for (const PixelBox& b : *changed)
    rects.push_back({impl_->box.x + b.x0, impl_->box.y + b.y0, b.x1 - b.x0, b.y1 - b.y0});
  SDL_UpdateWindowSurfaceRects(impl_->window, rects.data(), static_cast<int>(rects.size()));
}

void Window::DrawNextFrameWhole() { impl_->drawing->Invalidate(); }

bool Window::WriteFramePng(const std::string& file) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok) Log::Error("[Window] cannot write " + file + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

const Letterbox& Window::CanvasBox() const { return impl_->box; }

void* Window::NativeRenderer() const { return impl_->renderer; }

}  // namespace engine
