// The native layer of the current engine and the platform utilities made over it. The desktop's
// classes unless a test or another platform puts its own in first.
#pragma once

#include "device/native_layer.h"

namespace device {

NativeLayer& Natives();
// Replaces the current engine's native classes; the platform utilities are made afresh over them.
void ReplaceNatives(NativeLayer layer);

}  // namespace device
