// The setting "adverts": "test" (the desktop's test advert layer, shown as a card in a window) or
// "none" (no advert layer: every video offer hidden, no interstitial). A window defaults to "test",
// a headless run to "none"; any other value is logged and the default taken.
#pragma once

#include <memory>

#include "device/advert_layer.h"

namespace monetize {

enum class AdvertMode { Test, None };

inline constexpr const char* kAdvertSetting = "adverts";

AdvertMode ReadAdvertSetting();
// The layer of a mode; null for none.
std::shared_ptr<device::AdvertLayer> MakeAdvertLayer(AdvertMode mode);

}  // namespace monetize
