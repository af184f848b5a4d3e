/*
 * Passes each platform call to the object that does the work and keeps no state. The SDK and push
 * managers are looked up on every call and may be absent: the notification flag then reads false
 * and push start-up does nothing. PlugDesktopPlatform hands a new object over to the ports.
 */
#include "platform/desktop_platform.h"

#include "device/platform_utils.h"
#include "foundation/ports/game_ports.h"
#include "platform/remote_notifications_manager.h"
#include "platform/sdk_manager.h"

namespace platform {

bool DesktopPlatform::SysNotificationSwitch() {
  VSDKManager* manager = VSDKManager::Instance();
  return manager && manager->SysNotificationSwitch;
}

void DesktopPlatform::InitPush() {
  if (VRemoteNotificationsManager* push = VRemoteNotificationsManager::Instance()) push->Init();
}

void DesktopPlatform::StopNotificationTopping() { MyPlatformUtils::Instance().stopNotificationTopping(); }

void DesktopPlatform::ClearNotifications(const std::string& receiverClass) {
  VPlatformUtils::Instance().ClearNotifications(receiverClass);
}

void DesktopPlatform::NeverSleep() { VPlatformUtils::Instance().NeverSleep(); }

bool DesktopPlatform::Exit() {
  MyPlatformUtils::Instance().Exit();
  return true;
}

void PlugDesktopPlatform() { Ports::All().Plug(std::make_unique<DesktopPlatform>()); }

}  // namespace platform
