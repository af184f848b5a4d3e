// VPlatformUtils: the device facts the game data, the interface and the clock read from the platform,
// as the desktop answers them. It sits in the device layer (not beside the platform bridge) because
// layers below the bridge use it. Answers are read once per run and kept on the run's engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VPlatformUtils {
 public:
  // System language code -> game language code, in this order (a later entry wins when reversed).
  static const std::vector<std::pair<std::string, std::string>>& LangMap();
  static constexpr std::string_view kDefaultLanguage = "EN";
  // The install id's file in the data folder, readable by its owner only.
  static constexpr std::string_view kInstallIdFile = "install_id";

  // The game language of the system locale (LC_ALL, then LC_MESSAGES, then LANG); "EN" when unknown.
  static std::string GetSystemLanguage();
  // The device id: this install's random id, made once from the system's secure generator.
  static std::string GetUUID();
  // Milliseconds since boot, suspended time included.
  static int64_t GetSystemUpTime();
  // True when the screen's safe area starts more than 10 pixels from the left or the bottom edge
  // (a notched screen). Asks the current engine's screen.
  static bool IsIPhoneX();

  // "zh_CN.UTF-8" -> "zhs", "zh_TW" -> "zh", "de_DE" -> "de", "C" -> "".
  static std::string SystemLangToLanguageCode(std::string_view locale);
  // The system code mapped through LangMap; "EN" for a code it does not hold.
  static std::string GameLanguageOf(std::string_view systemCode);
  // Reads the id from `file`, or makes one and writes it with mode 0600; empty when neither works.
  static std::string ReadOrCreateInstallId(const std::filesystem::path& file);
};
