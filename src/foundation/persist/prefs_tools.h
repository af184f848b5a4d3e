// DevCore::PrefsTools: declares typed preference values (prefs_kinds.h) and lists every declaration
// by key for the debug panel. Declare a value once, keep the returned object, read and write Value():
//   static auto handType = DevCore::PrefsTools::PrefsInt("__HandType", nullptr, true);
// The registry only lists declarations; a second declaration of a key replaces the listed object, and
// the older object keeps working on the same key.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/persist/prefs_kinds.h"

namespace DevCore {

class PrefsTools {
 public:
  using IPrefsTools = IPrefsToolsBase;
  using IntPrefsValue = ScalarPrefsValue<int, IntStore, Plain<int>>;
  using FloatPrefsValue = ScalarPrefsValue<float, FloatStore, Plain<float>>;
  using StringPrefsValue = ScalarPrefsValue<std::string, StringStore, Plain<std::string>>;
  using BoolPrefsValue = ScalarPrefsValue<bool, IntStore, BoolForm>;
  template <class E>
  using EnumPrefsValue = ScalarPrefsValue<E, IntStore, EnumForm<E>>;
  template <class T>
  using JsonPrefsValue = DevCore::JsonPrefsValue<T>;

  template <class T>
  using Handle = std::shared_ptr<DevCore::IPrefsTools<T>>;
  template <class T>
  using Callback = typename DevCore::IPrefsTools<T>::Callback;

  // Declarations
  static Handle<int> PrefsInt(std::string key, Callback<int> onChanged = nullptr, bool autoSave = false) {
    return Declare<IntPrefsValue>(std::move(key), std::move(onChanged), autoSave);
  }
  static Handle<float> PrefsFloat(std::string key, Callback<float> onChanged = nullptr, bool autoSave = false) {
    return Declare<FloatPrefsValue>(std::move(key), std::move(onChanged), autoSave);
  }
  static Handle<std::string> PrefsString(std::string key, Callback<std::string> onChanged = nullptr,
                                         bool autoSave = false) {
    return Declare<StringPrefsValue>(std::move(key), std::move(onChanged), autoSave);
  }
  static Handle<bool> PrefsBool(std::string key, Callback<bool> onChanged = nullptr, bool autoSave = false) {
    return Declare<BoolPrefsValue>(std::move(key), std::move(onChanged), autoSave);
  }
  template <class E>
    requires std::is_enum_v<E>
  static Handle<E> PrefsEnum(std::string key, Callback<E> onChanged = nullptr, bool autoSave = false) {
    return Declare<EnumPrefsValue<E>>(std::move(key), std::move(onChanged), autoSave);
  }
  template <KivSerialization::Record T>
  static Handle<std::optional<T>> PrefsJson(std::string key, Callback<std::optional<T>> onChanged = nullptr,
                                            bool autoSave = false) {
    return Declare<JsonPrefsValue<T>>(std::move(key), std::move(onChanged), autoSave);
  }

  // Registry
  // One line per declared key, in the order keys were first declared: "[{key}, {value's ToString}]".
  static std::string LogTrace();

  // Flushes the whole store to disk; false when the write failed.
  static bool Save();

 private:
  template <class Kind>
  static std::shared_ptr<Kind> Declare(std::string key, typename Kind::Callback onChanged, bool autoSave) {
    auto value = std::make_shared<Kind>(std::move(key), autoSave);
    if (onChanged) value->SubscribeValueChanged(std::move(onChanged));
    Trace(value);
    return value;
  }
  static void Trace(std::shared_ptr<IPrefsToolsBase> value);
};

}  // namespace DevCore
