// IPlatform: the phone's native layer as the game reaches it (pages, the notification permission, the
// screen's turn, notifications, sleep, exit). The default is the desktop: pages open in the system's
// browser, the permission reads off, the screen is upright, and the phone-only calls write a log line.
#pragma once

#include <string>

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  virtual void OpenUrl(const std::string& url);
  // VSDKManager.SysNotificationSwitch: the system's permission for notifications.
  virtual bool SysNotificationSwitch() { return false; }
  // Which way a landscape screen is turned (the notch's side).
  enum class Landscape { None, Left, Right };
  virtual Landscape GetLandscape() { return Landscape::None; }

  // Start-up and pause
  virtual void InitPush();
  virtual void StopNotificationTopping();
  virtual void ClearNotifications(const std::string& receiverClass);
  virtual void NeverSleep();
  // Ends the app; false when the platform leaves that to the engine.
  virtual bool Exit() { return false; }
};
