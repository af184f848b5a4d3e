#include "engine/io/prefs.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

void Prefs::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  auto text = fileio::ReadFile(file_);
  Json root = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
  if (!root.is_object()) {
    auto aside = fileio::MoveAside(file_, "bad");
    Log::Error("[Prefs] unreadable preferences file " + file_.string() + " moved to " + aside.string());
    return;
  }
  for (auto& [key, value] : root.items()) {
    if (value.is_number_integer()) values_[key] = value.get<int>();
    else if (value.is_number_float()) values_[key] = value.get<float>();
    else if (value.is_string()) values_[key] = value.get<std::string>();
    else Log::Warning("[Prefs] ignored key " + key + " of unknown kind");
  }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void Prefs::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
  dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) const { return values_.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  std::error_code ec;
  if (!dirty_ && std::filesystem::exists(file_, ec)) return true;
  Json root = Json::object();
  for (const auto& [key, value] : values_) std::visit([&](const auto& v) { root[key] = v; }, value);
  if (!writer_) {
    if (!fileio::WriteFileAtomic(file_, root.dump(1))) return false;
    dirty_ = false;
    return true;
  }
  dirty_ = false;
  writer_->Submit({.path = file_,
                   .text = root.dump(1),
                   .encode = nullptr,
                   .beforeRename = nullptr,
                   .done = [this](const fileio::ReplaceResult& r) {
                     if (r.ok) return;
                     Log::Error("[File] " + r.error);
                     dirty_ = true;  // the next save tries again
                   }});
  return true;
}

}  // namespace engine
