// The platform port over the platform bridge: push start-up, notification pinning, sleep, the
// system notification flag and exit go to VRemoteNotificationsManager, MyPlatformUtils,
// VPlatformUtils and VSDKManager. Plugged by the program before the first scene.
#pragma once

#include "foundation/ports/platform_port.h"

namespace platform {

class DesktopPlatform final : public IPlatform {
 public:
  bool SysNotificationSwitch() override;
  void InitPush() override;
  void StopNotificationTopping() override;
  void ClearNotifications(const std::string& receiverClass) override;
  void NeverSleep() override;
  bool Exit() override;
};

// Plugs DesktopPlatform into the current engine's ports.
void PlugDesktopPlatform();

}  // namespace platform
