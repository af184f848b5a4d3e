// The committed level files, parsed once per test program (they are large and never change here).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/json.h"

namespace levels_content {

inline std::string LevelFileText(const std::string& name) {
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/resources/levels/" + name + ".json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline const engine::Json& NormalLevels() {
  static const engine::Json levels = engine::Json::parse(LevelFileText("level_en_1"));
  return levels;
}

inline const engine::Json& DailyLevels() {
  static const engine::Json levels = engine::Json::parse(LevelFileText("level_en_daily_challenge"));
  return levels;
}

}  // namespace levels_content
