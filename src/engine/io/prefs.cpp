#include "engine/io/prefs.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"

namespace engine {
namespace {

bool IsFloatRange(double d) {
  return std::isfinite(d) && d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max();
}

// The file is JSON, which holds only valid UTF-8: a bad sequence becomes U+FFFD here, where it enters,
// so that a save at pause or quit can never fail on it.
std::string ValidUtf8(std::string_view text, std::string_view what) {
  std::string clean = utf::ToUtf8(utf::ToUtf16(text));
  if (clean != text) Log::Warning("[Prefs] " + std::string(what) + " was not valid UTF-8; bad bytes replaced");
  return clean;
}

// The stored kinds are 32-bit ints, 64-bit ints (what a 32-bit int cannot hold), floats and texts; a
// number that fits none is no value at all.
std::optional<Prefs::Value> ReadValue(const Json& value) {
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(v);
  } else if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (std::in_range<int>(v)) return static_cast<int>(v);
    return v;
  } else if (value.is_number_float()) {
    double v = value.get<double>();
    if (IsFloatRange(v)) return static_cast<float>(v);
  } else if (value.is_string()) {
    return value.get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

void Prefs::Load() {
  using Status = fileio::ReadResult::Status;
  fileio::ReadResult read = fileio::ReadRetrying([&] { return fileio::ReadRegularFile(file_, kMaxFileBytes); },
                                                 [](const fileio::ReadResult& r) { return r.status == Status::Failed; });
  if (read.status == Status::Missing) return;
  if (read.status == Status::Failed) {
    // The disk failed, not the file: it stays as it is, and this run's changes are not written over it.
    unreadable_ = true;
    Log::Error("[Prefs] cannot read the preferences file (" + read.error +
               "); this run keeps the defaults and will not save preferences");
    return;
  }
  std::string error = read.error;
  std::optional<Json> root = read ? ParseJson(read.text, &error) : std::nullopt;
  if (!root || !root->is_object()) {
    // Kept under another name, never overwritten: a file refused for its size too.
    auto aside = fileio::MoveAside(file_, "bad");
    Log::Error("[Prefs] unreadable preferences file " + file_.string() + " (" + (root ? "not an object" : error) +
               ") moved to " + aside.string());
    return;
  }
  for (auto& [key, value] : root->get_ref<Json::object_t&>()) {
    if (std::optional<Value> v = ReadValue(value)) values_[key] = std::move(*v);
    else
      Log::Warning("[Prefs] ignored key " + key + ": " +
                   (value.is_number() ? "a number that does not fit a float or a 64-bit int" : "not an int, float or text"));
  }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

int64_t Prefs::GetInt64(std::string_view key, int64_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int64_t* v = std::get_if<int64_t>(&it->second)) return *v;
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

void Prefs::Set(std::string_view rawKey, Value value) {
  const std::string key = ValidUtf8(rawKey, "a preference key");
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  if (it == values_.end()) values_.emplace(key, std::move(value));
  else it->second = std::move(value);
  dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetInt64(std::string_view key, int64_t value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, ValidUtf8(value, "the value of " + std::string(key)));
}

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
  if (unreadable_) return false;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  std::error_code ec;
  if (!dirty_ && std::filesystem::exists(file_, ec)) return true;
  Json root = Json::object();
  for (const auto& [key, value] : values_) {
    const std::string& name = key;  // clang 14 cannot capture a structured binding
    std::visit([&](const auto& v) { root[name] = v; }, value);
  }
  std::string text;
  try {
    text = root.dump(1);
  } catch (const std::exception& e) {  // never out of the frame loop: the values stay dirty for the next save
    Log::Error(std::string("[Prefs] preferences not saved: ") + e.what());
    return false;
  }
  if (!writer_) {
    if (!fileio::WriteFileAtomic(file_, text)) return false;
    dirty_ = false;
    return true;
  }
  dirty_ = false;
  writer_->Submit({.path = file_,
                   .text = std::move(text),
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
