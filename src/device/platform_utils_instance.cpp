/*
 * Keeps one VPlatformUtils inside an engine service and hands out its address, or null when no
 * engine is current.
 */
#include "device/platform_utils_screen.h"

#include "engine/core/engine.h"

namespace {
struct PlatformUtilsHolder final : engine::EngineService {
  explicit PlatformUtilsHolder(engine::Engine&) {}
  VPlatformUtils utils;
};
}  // namespace

VPlatformUtils* VPlatformUtils::Instance() {
  engine::Engine* current = engine::Engine::TryCurrent();
  return current ? &current->GetService<PlatformUtilsHolder>().utils : nullptr;
}
