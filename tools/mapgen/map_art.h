// The chapter maps' pictures as SVG text: water, the near shore, the far shore of the parallax layer,
// islands, the road texture, decorations drawn as their titles name them (unlocked in colour, locked
// as a grey sketch under a padlock) and the level screens' section backgrounds. Pure functions of
// their inputs, so regenerating gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

#include "map_theme.h"

namespace mapgen {

struct Art {
  const Palette& palette;
  const Theme& theme;
  std::string C(const std::string& name) const { return Colour(palette, name); }
};

constexpr int kWaterWidth = 1080, kWaterHeight = 1920;
constexpr int kShoreWidth = 1080, kShoreHeight = 420;
constexpr int kFarWidth = 1620, kFarHeight = 520;
constexpr int kDecorationSize = 220;

std::string WaterSvg(const Art& art);
std::string ShoreSvg(const Art& art, uint64_t seed);
std::string FarShoreSvg(const Art& art, uint64_t seed);
std::string IslandSvg(const Art& art, int variant, uint64_t seed);
std::string RoadSvg(const Art& art);
std::string FollowerSvg(const Art& art);
std::string ComingSoonSvg(const Art& art);
std::string DecorationSvg(const Art& art, const std::string& title, bool unlocked);
// 1080x1920; the daily one under a golden sky.
std::string BackgroundSvg(const Art& art, bool daily, uint64_t seed);

}  // namespace mapgen
