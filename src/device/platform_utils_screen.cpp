#include "device/platform_utils_screen.h"

#include "engine/ui/screen.h"

bool VPlatformUtils::IsIPhoneX() const {
  engine::Rect safe = engine::Screen::Get().SafeArea();
  return safe.x > 10 || safe.y > 10;
}
