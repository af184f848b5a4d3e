// The value kinds of DevCore::PrefsTools: integer, float, text, boolean and enumeration values stored as
// they are (booleans and enumerations as integers), and plain records stored as their JSON text.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/persist/json_text.h"
#include "foundation/persist/kiv_serialization.h"
#include "foundation/persist/prefs_value.h"

namespace DevCore {

// Stored forms: how a T sits in the store and how it reads back.
struct IntStore {
  using Stored = int;
  static int Read(const std::string& key) { return prefs_detail::Store().GetInt(key, 0); }
  static void Write(const std::string& key, int v) { prefs_detail::Store().SetInt(key, v); }
};
struct FloatStore {
  using Stored = float;
  static float Read(const std::string& key) { return prefs_detail::Store().GetFloat(key, 0); }
  static void Write(const std::string& key, float v) { prefs_detail::Store().SetFloat(key, v); }
};
struct StringStore {
  using Stored = std::string;
  static std::string Read(const std::string& key) { return prefs_detail::Store().GetString(key, ""); }
  static void Write(const std::string& key, const std::string& v) { prefs_detail::Store().SetString(key, v); }
};

std::string FloatText(float value);

template <class T>
struct Plain {
  static T ToStored(T v) { return v; }
  static T FromStored(T v) { return v; }
  static std::string Text(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_same_v<T, float>) return FloatText(v);
    else return std::to_string(v);
  }
};
struct BoolForm {
  static int ToStored(bool v) { return v ? 1 : 0; }
  static bool FromStored(int v) { return v != 0; }
  static std::string Text(bool v) { return v ? "True" : "False"; }
};
template <class E>
struct EnumForm {
  static int ToStored(E v) { return static_cast<int>(v); }
  static E FromStored(int v) { return static_cast<E>(v); }
  static std::string Text(E v) {
    if constexpr (KivSerialization::NamedEnum<E>) {
      if (auto name = KivSerialization::NameOf(v)) return std::string(*name);
    }
    return std::to_string(static_cast<int>(v));
  }
};

// A value read from and written to the store on every access. A write equal to what is stored (an
// absent key counting as the default) writes, flushes and announces nothing.
template <class T, class Store, class Form>
class ScalarPrefsValue final : public PrefsValueBase<T> {
 public:
  using PrefsValueBase<T>::PrefsValueBase;

  T Value() const override { return Form::FromStored(Store::Read(this->Key())); }
  void SetValue(T value) override {
    auto stored = Form::ToStored(value);
    if (stored == Store::Read(this->Key())) return;
    Store::Write(this->Key(), stored);
    this->AfterWrite();
  }
  IPrefsTools<T>& InitValue(T init) override {
    if (!prefs_detail::Store().HasKey(this->Key())) Store::Write(this->Key(), Form::ToStored(init));
    return *this;
  }
  std::string ToString() const override { return this->Key() + ":" + Form::Text(Value()); }
};

// A plain record kept as its JSON text; no record is the empty text. The first read or write loads it,
// and from then on the object answers its own copy: later changes of the key by others are not seen.
template <KivSerialization::Record T>
class JsonPrefsValue final : public PrefsValueBase<std::optional<T>> {
 public:
  using PrefsValueBase<std::optional<T>>::PrefsValueBase;

  std::optional<T> Value() const override { return Cache(); }
  void SetValue(std::optional<T> value) override {
    _cache = std::move(value);
    _hasCache = true;
    StringStore::Write(this->Key(), Text(_cache));
    this->AfterWrite();
  }
  // Stores the record as it is now (a record changed in place included), flushes and announces.
  void Save() override {
    StringStore::Write(this->Key(), Text(Cache()));
    prefs_detail::Flush();
    this->Announce();
  }
  IPrefsTools<std::optional<T>>& InitValue(std::optional<T> init) override {
    if (!prefs_detail::Store().HasKey(this->Key())) StringStore::Write(this->Key(), Text(init));
    return *this;
  }
  std::string ToString() const override { return this->Key() + ":" + Text(Cache()); }

 private:
  static std::string Text(const std::optional<T>& record) {
    return record ? JsonText::Print(KivSerialization::ObjectToJSON(*record)) : std::string();
  }

  const std::optional<T>& Cache() const {
    if (_hasCache) return _cache;
    _hasCache = true;
    std::string text = StringStore::Read(this->Key());
    if (text.empty()) return _cache;
    std::string error;
    auto node = JsonText::Parse(text, &error);
    T record{};
    if (node) {
      auto result = KivSerialization::FromJSON(*node, record);
      if (!result) error = result.error;
    }
    if (!node || !error.empty()) {
      engine::Log::Error("Get Prefs:" + this->Key() + " throw exception:" + error);
      return _cache;
    }
    _cache = std::move(record);
    return _cache;
  }

  mutable std::optional<T> _cache;
  mutable bool _hasCache = false;
};

}  // namespace DevCore
