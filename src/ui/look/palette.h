// The game's colours by name, read from "UI/palette" (resources/UI/palette.json: {"name": "#rrggbb"}).
// The shared sprites are drawn in these colours only, and screens take text and tint colours from
// here, so the whole game keeps one palette.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/math.h"

class UiPalette final : public engine::EngineService {
 public:
  explicit UiPalette(engine::Engine& engine);
  static UiPalette& Get() { return engine::Engine::Current().GetService<UiPalette>(); }

  // The named colour; an unknown name logs once and gives magenta, which stands out on screen.
  engine::Color Color(std::string_view name);
  bool Has(std::string_view name) const { return colors_.contains(std::string(name)); }
  const std::map<std::string, engine::Color, std::less<>>& All() const { return colors_; }

  // "#rrggbb" or "#rrggbbaa"; none for anything else.
  static std::optional<engine::Color> ParseHex(std::string_view text);

  // The font resource names of the look: body text and titles.
  static constexpr const char* kBodyFont = "Fonts/NunitoSans-Bold";
  static constexpr const char* kTitleFont = "Fonts/Comfortaa-Bold";

 private:
  std::map<std::string, engine::Color, std::less<>> colors_;
  std::map<std::string, bool, std::less<>> warned_;
};
