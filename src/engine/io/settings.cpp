#include "engine/io/settings.h"

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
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
    std::string why = root ? "another kind" : error.substr(0, error.find("; last read"));
    if (!root && errorAt != std::string::npos && why.find(" at line ") == std::string::npos)
      why += " at " + LineAndColumn(read.text, errorAt);
    Log::Error("[Settings] " + file.string() + " is not a JSON object (" + why + "); no settings read");
    return false;
  }
  for (auto& [name, value] : root->get_ref<Json::object_t&>()) values_[name] = std::move(value);
  return true;
}

std::optional<std::string> Settings::GetString(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end() || !it->second.is_string()) return std::nullopt;
  return it->second.get<std::string>();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
  return GetString(name).value_or(std::string(fallback));
}

std::optional<int64_t> Settings::GetInt(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end() || !it->second.is_number_integer()) return std::nullopt;
  if (it->second.is_number_unsigned() && it->second.get<uint64_t>() > INT64_MAX) return std::nullopt;
  return it->second.get<int64_t>();
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second.is_boolean() ? it->second.get<bool>() : fallback;
}

}  // namespace engine
