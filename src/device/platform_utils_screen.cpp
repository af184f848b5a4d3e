/*
 * Answers screen questions from engine::Screen and keeps the display awake; GetSafeArea reports
 * the whole screen, while IsIPhoneX tests the engine's own safe area.
 */
#include "device/platform_utils.h"
#include "device/desktop_sdl.h"
#include "engine/ui/screen.h"

engine::Rect VPlatformUtils::GetSafeArea() {
  const engine::Screen& screen = engine::Screen::Get();
  return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

bool VPlatformUtils::IsIPhoneX() {
  const engine::Rect safe = engine::Screen::Get().SafeArea();
  return safe.x > 10 || safe.y > 10;
}

void VPlatformUtils::NeverSleep() { device::KeepScreenAwake(); }
