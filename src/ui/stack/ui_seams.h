// Hand-over points to services that other parts of the game provide: the dialogs' "open" and "close"
// sounds (the audio manager plugs in here) and the language picker's choice (the game settings plug in
// here). Both are per engine; until something is plugged in they only write a log line.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"

class UiSeams final : public engine::EngineService {
 public:
  explicit UiSeams(engine::Engine&) {}
  static UiSeams& Get() { return engine::Engine::Current().GetService<UiSeams>(); }

  // VAudioManager.PlaySound (name, volume).
  std::function<void(const std::string& name, float volume)> playSound;
  // VGameSettings.currentLanguage = code.
  std::function<void(const std::string& code)> setCurrentLanguage;

  static void PlaySound(const std::string& name, float volume);
  static void SetCurrentLanguage(const std::string& code);
};
