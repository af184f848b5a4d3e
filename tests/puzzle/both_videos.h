// An advert layer for the crossword screen's tests: both of its rewarded videos available, with
// watches left per key and the coin video's cool-down.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/ports/adverts_port.h"

namespace puzzle_test {

class BothVideos final : public IAdverts {
 public:
  bool RvEnabled(std::string_view key) override { return enabled && watches.contains(std::string(key)); }
  double GetVideoInfo(std::string_view key, int& remaining) override {
    auto it = watches.find(std::string(key));
    remaining = it == watches.end() ? -1 : it->second;
    return key == "video_coin" ? coinCoolDown : 0;
  }
  bool enabled = true;
  std::map<std::string, int> watches{{"pre_auto_hint", 3}, {"video_coin", 5}};
  double coinCoolDown = 0;
};

}  // namespace puzzle_test
