// VRemoteConfigManager: applies the remote configuration of the first login reply of a run: update
// prompts, a newer content table set on the content server (fetched only to fill the cache), and the
// store-review flag. Version texts count only when they are decimal integers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/hash128.h"
#include "engine/core/json.h"
#include "gamedata/remote/update_prompts.h"

class VRemoteConfigManager {
 public:
  static constexpr std::string_view kTableUrl = "table_url";
  static constexpr std::string_view kTableVer = "table_ver";
  static constexpr std::string_view kRecommendUpdateTs = "recommend_update_ts";

  static void Init();
  // Acts on the first reply of the run only; a null reply changes nothing.
  static void HandleRemoteConfigs(const engine::Json* reply);
  static bool IsInAutoAudit();
  static std::string GetTableURL();
  static engine::Hash128 GetTableHash();

  // The address the update buttons open: the reply's when it is https, else the app's own store page.
  static std::string StoreAddress(const engine::Json* googleplayUrl);
  // A decimal integer text (digits only, 32-bit); anything else gives nothing.
  static std::optional<int32_t> ParseVersion(const engine::Json* value);

  // The interface registers its message boxes here at its start (per run); null: the logging default.
  static void SetPrompts(std::unique_ptr<IUpdatePrompts> prompts);

 private:
  static void ShowRecommendUpdate(const std::string& storeAddress);
  static void ShowForceUpdate(const std::string& storeAddress);
  static void ApplyGameConfig(const engine::Json& gameConfig);
};
