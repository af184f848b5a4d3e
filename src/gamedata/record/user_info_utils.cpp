/*
 * Builds picture locations for players: a web address from a configured base and an account id, or
 * a built-in texture path from a hash.
 */
#include "gamedata/record/user_info_utils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/project_config.h"

std::optional<std::string> UserInfoUtils::GetFacebookPhotoUrl(int id) {
  std::optional<std::string> base = ProjectConfig::Setting("social_graph_server", "social pictures");
  if (!base) return std::nullopt;
  return *base + "/" + std::to_string(id) + "/picture?type=large";
}

std::string UserInfoUtils::GetRandomPhotoUrl(std::string_view uid) {
  // Widened to 64 bits so that llabs can represent the lowest 32-bit value. A hash of -13 leaves
  // remainder 1 and gives touxiang_02.
  int64_t hash = static_cast<int32_t>(GameUtils::HashString(uid));
  char path[40];
  std::snprintf(path, sizeof path, "Textures/Avatar/touxiang_%02d", static_cast<int>(std::llabs(hash) % 12) + 1);
  return path;
}
