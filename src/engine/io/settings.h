// Settings of the build and of this machine (server addresses, keys), read from the --config file:
// one JSON object of names to values. Absent names answer nothing; callers switch their feature off.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

class Settings {
 public:
  bool LoadFile(const std::filesystem::path& file);
  void Set(std::string_view name, Json value) { values_[std::string(name)] = std::move(value); }

  std::optional<std::string> GetString(std::string_view name) const;
  std::string GetString(std::string_view name, std::string_view fallback) const;
  std::optional<int64_t> GetInt(std::string_view name) const;
  bool GetBool(std::string_view name, bool fallback) const;
  bool Has(std::string_view name) const { return values_.contains(std::string(name)); }

 private:
  Json values_ = Json::object();
};

}  // namespace engine
