/*
 * Static calls look up the current engine's UiSeams and run the plugged-in function, or a fallback
 * while that function is empty, so callers need no check of their own.
 */
#include "ui/stack/ui_seams.h"

#include "device/system_opener.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"

void UiSeams::PlaySound(const std::string& name, float volume) {
  UiSeams& seams = Get();
  if (seams.playSound) seams.playSound(name, volume);
  else engine::Log::Info("[UI] sound " + name + " (no audio manager yet)");
}

void UiSeams::Track(const TrackingEvent& event) {
  UiSeams& seams = Get();
  if (seams.track) seams.track(event);
  else engine::Log::Info("[UI] tracking " + event.name + " (no tracking manager yet)");
}

void UiSeams::TrackFresh(const std::string& name) {
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  std::string key = "bi.fresh." + name;
  if (prefs.GetInt(key) == 1) return;
  // Stored before the event goes out, so a repeat call, even after a restart, stops at the check
  // above whatever became of the event.
  prefs.SetInt(key, 1);
  prefs.Save();
  Track({.name = "fresh_" + name});
}

void UiSeams::OpenUrl(const std::string& url) {
  UiSeams& seams = Get();
  if (seams.openUrl) seams.openUrl(url);
  else device::OpenInBrowser(url);
}

bool UiSeams::SysNotificationSwitch() {
  UiSeams& seams = Get();
  return seams.sysNotificationSwitch ? seams.sysNotificationSwitch() : false;
}
