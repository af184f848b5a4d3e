// An advert layer for the crossword screen's tests: both of its rewarded videos available, with
// watches left per key and the coin video's cool-down.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/ports/adverts_port.h"
#include "ui/widgets/timer_button.h"
#include "ui/widgets/video_button_binding.h"

namespace puzzle_test {

// Stands in for the advert layer with plain public fields a test can change at any moment: a key
// present in the watches map counts as open, and as enabled while the enabled flag is also set.
// Button set-up goes to the real widget binding, so the screen's own video buttons are what gets
// exercised.
class BothVideos final : public IAdverts {
 public:
  bool RvEnabled(std::string_view key) override { return enabled && watches.contains(std::string(key)); }
  bool IsOpen(std::string_view key) override { return watches.contains(std::string(key)); }
  void RefreshVideoButton(std::string_view key, engine::Component* button, KivSDK::VBaseComponent* target,
                          std::string_view from, std::function<void()> disabledClick, std::function<void()> enableClick,
                          std::function<void()> onRefresh) override {
    widgets::BindVideoButton(std::string(key), dynamic_cast<TimerButton*>(button), target, std::string(from),
                             std::move(disabledClick), std::move(enableClick), std::move(onRefresh));
  }
  // A key missing from the map reports -1 watches, distinct from 0 for used up. With the defaults,
  // "pre_auto_hint" gives 3 watches and a cool-down of 0.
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
