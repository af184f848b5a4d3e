// IUpdatePrompts: the boxes that ask the player to update the app. The interface registers its message
// boxes at its start; without an interface (tools, tests of the game data) the default only logs.
#pragma once

#include <functional>
#include <string>

class IUpdatePrompts {
 public:
  virtual ~IUpdatePrompts() = default;
  // Two buttons; `onAnswer(true)` when the player chose to update, false for the other button.
  virtual void ShowRecommendUpdate(const std::string& storeAddress, std::function<void(bool update)> onAnswer) = 0;
  // One button and no way out; `onUpdate` runs at every press.
  virtual void ShowForceUpdate(const std::string& storeAddress, std::function<void()> onUpdate) = 0;
};

class LogUpdatePrompts final : public IUpdatePrompts {
 public:
  void ShowRecommendUpdate(const std::string& storeAddress, std::function<void(bool)> onAnswer) override;
  void ShowForceUpdate(const std::string& storeAddress, std::function<void()> onUpdate) override;
};
