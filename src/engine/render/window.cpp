#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("[Window] cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  // Portrait window that fits the display: the design canvas scaled down to about 85% of its height.
  int height = 960;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) height = std::min(height, mode.h * 85 / 100);
  int width = height * options.designWidth / options.designHeight;

  auto w = std::unique_ptr<Window>(new Window());
  w->impl_ = std::make_unique<Impl>();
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
  return w;
}

Window::~Window() {
  if (!impl_) return;
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.Quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: engine.SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.SetPaused(false); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetPaused(false);
        break;
      default: break;
    }
  }
}

void Window::Present() {
  SDL_SetRenderDrawColor(impl_->renderer, 24, 46, 72, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderPresent(impl_->renderer);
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

void* Window::NativeRenderer() const { return impl_->renderer; }

}  // namespace engine
