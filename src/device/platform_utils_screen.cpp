#include "device/platform_utils.h"

#include "engine/ui/screen.h"

bool VPlatformUtils::IsIPhoneX() {
  engine::Rect safe = engine::Screen::Get().SafeArea();
  return safe.x > 10 || safe.y > 10;
}
