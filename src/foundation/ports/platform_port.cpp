/*
 * Out-of-line defaults of IPlatform, which keep the browser opener and the log out of the header.
 * The phone-only calls change no state and return at once, so start-up can make them on the
 * desktop.
 */
#include "foundation/ports/platform_port.h"

#include "device/system_opener.h"
#include "engine/core/log.h"

void IPlatform::OpenUrl(const std::string& url) { device::OpenInBrowser(url); }
void IPlatform::InitPush() { engine::Log::Info("[Platform]push messages: nothing scheduled on the desktop"); }
void IPlatform::StopNotificationTopping() { engine::Log::Info("[Platform]no pinned notification to stop"); }
void IPlatform::ClearNotifications(const std::string& receiverClass) {
  engine::Log::Info("[Platform]no notifications of " + receiverClass + " to clear");
}
void IPlatform::NeverSleep() { engine::Log::Info("[Platform]screen kept awake while the game runs"); }
