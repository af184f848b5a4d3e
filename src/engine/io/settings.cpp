/*
 * Loads named settings from JSON object files into values_ and hands them out as text, integer or
 * boolean. Each getter also records the name and kind it asks for; ReportUndeclared holds that
 * record against the loaded values and warns of what does not match, so it tells something useful
 * only after the getters have run. To a getter, a missing value and one of the wrong kind are the
 * same.
 */
#include "engine/io/settings.h"

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "engine/io/file_io.h"

namespace engine {

bool Settings::LoadFile(const std::filesystem::path& file) {
  fileio::ReadResult read = fileio::ReadRegularFile(file, kMaxFileBytes);
  if (!read) {
    Log::Error("[Settings] cannot read " + file.string() + ": " + read.error);
    return false;
  }
  // The parser may quote the text it read, and the text holds keys: only the fault and its place are logged.
  std::string error;
  size_t errorAt = std::string::npos;
  std::optional<Json> root = ParseJson(read.text, &error, &errorAt);
  if (!root || !root->is_object()) {
    // The message is cut where it starts to quote the text. The position is added below only when
    // the message does not already name a line.
    std::string why = root ? "another kind" : error.substr(0, error.find("; last read"));
    if (!root && errorAt != std::string::npos && why.find(" at line ") == std::string::npos)
      why += " at " + LineAndColumn(read.text, errorAt);
    Log::Error("[Settings] " + file.string() + " is not a JSON object (" + why + "); no settings read");
    return false;
  }
  // A later file overrides the names it shares with an earlier one and leaves the rest; a file
  // refused above has changed nothing.
  for (auto& [name, value] : root->get_ref<Json::object_t&>()) values_[name] = std::move(value);
  return true;
}

void Settings::Declare(std::string_view name, SettingKind kind) const {
  std::lock_guard lock(declaredMutex_);
  // The first kind asked for under a name stays, whatever later getters ask for.
  if (!declared_.contains(name)) declared_.emplace(std::string(name), kind);
}

void Settings::ReportUndeclared() const {
  std::lock_guard lock(declaredMutex_);
  for (const auto& [name, value] : values_) {
    auto declared = declared_.find(name);
    std::string problem;
    if (declared == declared_.end()) {
      problem = "is not read by this build";
    } else {
      const SettingKind kind = declared->second;
      // The number's stored form decides, not its value: 3 fits Integer, 3.0 is a float and does
      // not.
      const bool fits = kind == SettingKind::String    ? value.is_string()
                        : kind == SettingKind::Integer ? value.is_number_integer()
                                                       : value.is_boolean();
      if (!fits) problem = kind == SettingKind::String    ? "is not a text; it is ignored"
                           : kind == SettingKind::Integer ? "is not a whole number; it is ignored"
                                                          : "is not true or false; it is ignored";
    }
    // The insert succeeds once per name, so calling this again does not repeat a warning.
    if (!problem.empty() && reported_.insert(name).second)
      Log::Warning("[Settings] setting \"" + LogQuote(name, 64) + "\" " + problem);
  }
}

std::optional<std::string> Settings::GetString(std::string_view name) const {
  Declare(name, SettingKind::String);
  auto it = values_.find(name);
  if (it == values_.end() || !it->second.is_string()) return std::nullopt;
  return it->second.get<std::string>();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
  return GetString(name).value_or(std::string(fallback));
}

std::optional<int64_t> Settings::GetInt(std::string_view name) const {
  Declare(name, SettingKind::Integer);
  auto it = values_.find(name);
  if (it == values_.end() || !it->second.is_number_integer()) return std::nullopt;
  // An unsigned value above INT64_MAX, such as 9223372036854775808, would come out negative from
  // the conversion below, so it counts as absent.
  if (it->second.is_number_unsigned() && it->second.get<uint64_t>() > INT64_MAX) return std::nullopt;
  return it->second.get<int64_t>();
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
  Declare(name, SettingKind::Boolean);
  auto it = values_.find(name);
  return it != values_.end() && it->second.is_boolean() ? it->second.get<bool>() : fallback;
}

}  // namespace engine
