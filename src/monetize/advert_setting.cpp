/*
 * Picks the advert layer for a run: ReadAdvertSetting turns the setting into a mode, and
 * MakeAdvertLayer turns that mode into a layer the caller owns, or null.
 */
#include "monetize/advert_setting.h"

#include "device/test_advert_layer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"

namespace monetize {

AdvertMode ReadAdvertSetting() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return AdvertMode::None;
  // A manual clock is what marks a run as headless here.
  const AdvertMode fallback = engine->Options().manualClock ? AdvertMode::None : AdvertMode::Test;
  engine::Settings& settings = engine->GetSettings();
  settings.Declare(kAdvertSetting, engine::SettingKind::String);
  if (!settings.Has(kAdvertSetting)) return fallback;
  std::optional<std::string> value = settings.GetString(kAdvertSetting);
  // The match is exact, so "Test" with a capital ends in the warning and the fallback, and so does
  // a value that cannot be read as a string.
  if (value == "test") return AdvertMode::Test;
  if (value == "none") return AdvertMode::None;
  engine::Log::Warning(std::string("[Adverts] setting \"adverts\" is neither \"test\" nor \"none\": using \"") +
                       (fallback == AdvertMode::Test ? "test" : "none") + "\"");
  return fallback;
}

std::shared_ptr<device::AdvertLayer> MakeAdvertLayer(AdvertMode mode) {
  if (mode == AdvertMode::None) {
    engine::Log::Info("[Adverts] advert layer: none");
    return nullptr;
  }
  engine::Log::Info("[Adverts] advert layer: test");
  return std::make_shared<device::TestAdvertLayer>(device::TestAdvertLayer::Delivery::Worker);
}

}  // namespace monetize
