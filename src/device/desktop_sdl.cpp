/*
 * Wraps the window library for the clipboard, the screen saver and a modal choice box. Each
 * function asks HasWindow first, so the library is used only once its video part is running. The
 * clipboard pair shares one locked string as the fallback when the library cannot serve.
 */
#include "device/desktop_sdl.h"

#include <SDL.h>
#include <SDL_keyboard.h>

#include <mutex>

#include "engine/core/log.h"

namespace device {

namespace {
std::mutex clipboardLock;
std::string& MemoryClipboard() {
  // Never freed, so the text stays usable even while other statics are being destroyed at exit.
  static std::string* text = new std::string();
  return *text;
}
}  // namespace

bool HasWindow() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void KeepScreenAwake() {
  if (HasWindow()) SDL_DisableScreenSaver();
  engine::Log::Info("[Device] screen kept awake while the game runs");
}

void SetClipboardText(const std::string& text) {
  // A failed library call also falls through to the memory copy.
  if (HasWindow() && SDL_SetClipboardText(text.c_str()) == 0) return;
  std::lock_guard guard(clipboardLock);
  MemoryClipboard() = text;
}

std::string ClipboardText() {
  if (HasWindow() && SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    // The library may return null, and its buffer must go back through SDL_free, so the text is
    // copied first.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
  }
  std::lock_guard guard(clipboardLock);
  return MemoryClipboard();
}

int ShowChoiceBox(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
  if (!HasWindow() || buttons.empty()) return -1;
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    // A single button gets both flags and answers both keys.
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
  }
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, SDL_GetKeyboardFocus(), title.c_str(), message.c_str(),
                               static_cast<int>(data.size()), data.data(), nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    engine::Log::Warning(std::string("[Device] no message box: ") + SDL_GetError());
    return -1;
  }
  // Closed by the window manager: read as the last button (the refusal).
  return pressed < 0 ? static_cast<int>(buttons.size()) - 1 : pressed;
}

}  // namespace device
