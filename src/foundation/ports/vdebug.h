// VDEBUG: the game's way to post lines to the debug panel, on the bus singleton. Every build calls it;
// without a panel the lines have no listener and nothing is logged.
#pragma once

#include <string>

class VDEBUG {
 public:
  static void INFO(const std::string& key, const std::string& value, bool print = false);
  static void CLEAR(const std::string& key);
  static void ERROR(const std::string& text);
};
