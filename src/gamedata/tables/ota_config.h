// OTAConfig: the content server's paths, the shipped bundle names and the A/B group division.
// The content server's address is a build setting; without it nothing is downloaded.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class OTAConfig {
 public:
  static constexpr std::string_view OTAVersion = "129";
  static constexpr std::string_view OTAPlatform = "android";
  static constexpr int GROUP_COUNT = 4;
  static constexpr std::array<int, GROUP_COUNT> GROUP_DIV = {10, 10, 10, 10};
  static constexpr std::string_view BUNDLE_NAME_PUZZLE = "puzzle.bundle";
  static constexpr std::string_view BUNDLE_NAME_TABLE = "table.bundle";
  static constexpr std::string_view BUNDLE_NAME_INTERNAL = "internal.bundle";

  // The content server's base address (ending in "/quill_mere/assets").
  static std::optional<std::string> OTAServer();
  // "{server}/129/android/{bundle}"
  static std::optional<std::string> BundleURL(std::string_view bundle);
  // "{server}/{version}/android/tables/table.bundle"
  static std::optional<std::string> RemoteTableURL(int assetVersion);
};
