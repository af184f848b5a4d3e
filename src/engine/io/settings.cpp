#include "engine/io/settings.h"

#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {

bool Settings::LoadFile(const std::filesystem::path& file) {
  auto text = fileio::ReadFile(file);
  if (!text) {
    Log::Error("[Settings] cannot read " + file.string());
    return false;
  }
  Json root = Json::parse(*text, nullptr, false);
  if (!root.is_object()) {
    Log::Error("[Settings] " + file.string() + " is not a JSON object; no settings read");
    return false;
  }
  for (auto& [name, value] : root.items()) values_[name] = value;
  return true;
}

std::optional<std::string> Settings::GetString(std::string_view name) const {
  auto it = values_.find(std::string(name));
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
  return GetString(name).value_or(std::string(fallback));
}

std::optional<int64_t> Settings::GetInt(std::string_view name) const {
  auto it = values_.find(std::string(name));
  if (it == values_.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
  auto it = values_.find(std::string(name));
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace engine
