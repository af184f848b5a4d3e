// The panel's command line: "ad", "set <coin|rh|dh|mh|pb|lv|week> n". Words are split at single spaces,
// so two spaces make an empty word. A missing or bad number, "set" alone or "week" with no weekend
// activity throws AdminCommandError before anything is applied.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "gamedata/tables/item_type.h"

struct AdminCommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct AdminTargets {
  std::function<void()> updateAd;
  std::function<void(ItemType, int)> setItemCount;
  std::function<void(int)> setLevel;
  // False when no weekend activity is current.
  std::function<bool()> hasWeekendActivity;
  std::function<void(int)> setWeekScore;
  std::function<void(const std::string&)> error;  // VDEBUG.ERROR
};

// Runs one command; returns false for blank text (nothing ran).
bool RunAdminCommand(const std::string& text, const AdminTargets& targets);

// A whole 32-bit integer with an optional sign, or AdminCommandError.
int ParseCommandNumber(const std::string& word);
