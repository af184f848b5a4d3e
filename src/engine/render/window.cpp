#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawing;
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
    drawing->SetLetterbox(box, options.barColor);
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
    case SDLK_DOWN: out = KeyCode::Down; return true;
    default: return false;
  }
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
  w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->impl_->renderer) w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->impl_->renderer) {
    Log::Error(std::string("[Window] cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(w->impl_->renderer, SDL_BLENDMODE_BLEND);
  w->impl_->drawing = std::make_unique<SdlRenderer>(w->impl_->renderer);
  w->impl_->Refit();
  return w;
}

Window::~Window() {
  if (!impl_) return;
  impl_->drawing.reset();  // its textures belong to the SDL renderer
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
        break;
      default: break;
    }
  }
}

Renderer& Window::GetRenderer() { return *impl_->drawing; }

void Window::Present() { SDL_RenderPresent(impl_->renderer); }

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
