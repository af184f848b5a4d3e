// Settings of the build and of this machine (server addresses, keys), read from the --config file:
// one JSON object of names to values. Absent names answer nothing; callers switch their feature off.
// The readers declare the names they read (reading one declares it too), so a misspelt name or a value
// of the wrong kind in the file is told once, by name, instead of silently turning a feature off.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

enum class SettingKind { String, Integer, Boolean };

class Settings {
 public:
  bool LoadFile(const std::filesystem::path& file);

  // Known names
  void Declare(std::string_view name, SettingKind kind) const;
  // Logs each name in the settings that no reader declared, and each declared one whose value is of
  // another kind; a name is told once per run. Call once the readers have declared their names.
  void ReportUndeclared() const;

  void Set(std::string_view name, Json value) { values_.insert_or_assign(std::string(name), std::move(value)); }

  std::optional<std::string> GetString(std::string_view name) const;
  std::string GetString(std::string_view name, std::string_view fallback) const;
  std::optional<int64_t> GetInt(std::string_view name) const;
  bool GetBool(std::string_view name, bool fallback) const;
  bool Has(std::string_view name) const { return values_.contains(name); }

  // Far above any real settings file; a larger one (or a device, a folder) is refused before it is read.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

 private:
  std::map<std::string, Json, std::less<>> values_;
  mutable std::mutex declaredMutex_;  // readers on any thread declare
  mutable std::map<std::string, SettingKind, std::less<>> declared_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
