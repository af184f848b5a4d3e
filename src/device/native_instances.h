// The native layer of the current engine and the platform utilities made over it. The desktop's
// classes unless a test or another platform puts its own in first.
#pragma once

#include <memory>

#include "device/native_layer.h"

class VPlatformUtils;

namespace device {

NativeLayer& Natives();
// Replaces the current engine's native classes; the platform utilities are made afresh over them.
void ReplaceNatives(NativeLayer layer);
// Puts `utils` in place of the utilities made over the native classes (tests that watch calls the
// desktop answers itself).
void ReplacePlatformUtils(std::unique_ptr<VPlatformUtils> utils);

}  // namespace device
