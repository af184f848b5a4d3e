// Hand-over points to services that other parts of the game provide: the dialogs' sounds (the audio
// manager plugs in at its Init), the tracking hook (the tracking manager plugs in here), the browser
// and the system's notification permission (the platform bridge). All are per engine; until something
// is plugged in, the sounds and tracking only write a log line, links open through the desktop opener
// and the permission reads off.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "gamedata/record/item_change_tracking.h"

class UiSeams final : public engine::EngineService {
 public:
  explicit UiSeams(engine::Engine&) {}
  static UiSeams& Get() { return engine::Engine::Current().GetService<UiSeams>(); }

  // VAudioManager.PlaySound (name, volume).
  std::function<void(const std::string& name, float volume)> playSound;
  // VTrackingManager.LogEvent.
  std::function<void(const TrackingEvent&)> track;
  // Opens a web page in the system's browser.
  std::function<void(const std::string& url)> openUrl;
  // VSDKManager.SysNotificationSwitch: the system's permission for notifications.
  std::function<bool()> sysNotificationSwitch;

  static void PlaySound(const std::string& name, float volume);
  static void Track(const TrackingEvent& event);
  // Once per install: the event "fresh_" + name, remembered in the preference "bi.fresh." + name.
  static void TrackFresh(const std::string& name);
  static void OpenUrl(const std::string& url);
  static bool SysNotificationSwitch();
};
