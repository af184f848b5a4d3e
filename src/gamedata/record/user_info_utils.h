// Avatars of other players (the weekend ranking list): names, social pictures and built-in portraits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class UserInfoUtils {
 public:
  static std::string GetRandomName(std::string_view uid) { return ""; }
  // The social graph picture of an account; nothing when the build has no "social_graph_server" setting.
  static std::optional<std::string> GetFacebookPhotoUrl(int id);
  // One of the twelve built-in portraits, always the same one for the same user id.
  static std::string GetRandomPhotoUrl(std::string_view uid);
};
