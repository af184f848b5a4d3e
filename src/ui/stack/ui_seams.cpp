#include "ui/stack/ui_seams.h"

#include "engine/core/log.h"

void UiSeams::PlaySound(const std::string& name, float volume) {
  UiSeams& seams = Get();
  if (seams.playSound) seams.playSound(name, volume);
  else engine::Log::Info("[UI] sound " + name + " (no audio manager yet)");
}

void UiSeams::SetCurrentLanguage(const std::string& code) {
  UiSeams& seams = Get();
  if (seams.setCurrentLanguage) seams.setCurrentLanguage(code);
  else engine::Log::Info("[UI] language " + code + " chosen (no game settings yet)");
}
