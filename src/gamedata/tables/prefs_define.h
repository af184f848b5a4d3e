// PrefsDefine: the preference values shared by several subsystems. Each is declared through
// DevCore::PrefsTools, so the registry (LogTrace, the debug panel) lists it beside every other value.
// A value holds no copy: every read goes to the store, and a write that changes the stored value goes
// straight into it (and to disk when it auto-saves). An absent key reads 0 (false for the flag).
#pragma once

#include <functional>
#include <string>

#include "foundation/persist/prefs_tools.h"

class PrefsDefineInt {
 public:
  PrefsDefineInt(std::string key, bool autoSave) : value_(DevCore::PrefsTools::PrefsInt(std::move(key), nullptr, autoSave)) {}
  const std::string& Key() const { return value_->Key(); }
  bool AutoSave() const { return value_->AutoSave(); }
  int Value() const { return value_->Value(); }
  void SetValue(int value) const { value_->SetValue(value); }
  // Runs after every write that changes the stored value, with the new value; the id unsubscribes.
  int SubscribeValueChanged(std::function<void(int)> callback) const {
    return value_->SubscribeValueChanged(
        [callback = std::move(callback)](DevCore::IPrefsTools<int>& v) { callback(v.Value()); });
  }
  void UnsubscribeValueChanged(int id) const { value_->UnsubscribeValueChanged(id); }

 private:
  DevCore::PrefsTools::Handle<int> value_;
};

// Stored as the integer 1 or 0; any stored integer other than 0 reads true.
class PrefsDefineBool {
 public:
  PrefsDefineBool(std::string key, bool autoSave) : value_(DevCore::PrefsTools::PrefsBool(std::move(key), nullptr, autoSave)) {}
  const std::string& Key() const { return value_->Key(); }
  bool Value() const { return value_->Value(); }
  void SetValue(bool value) const { value_->SetValue(value); }

 private:
  DevCore::PrefsTools::Handle<bool> value_;
};

class PrefsDefine {
 public:
  static inline const PrefsDefineInt MasterOpenAnim{"__MasterOpenAnim", true};
  static inline const PrefsDefineInt LastLoginDay{"__LastLoginDay", true};
  static inline const PrefsDefineInt HandType{"__HandType", true};  // 0 right-handed
  static inline const PrefsDefineInt BeginBoxStatus{"__BeginBoxStatus", true};
  static inline const PrefsDefineInt ExtraWordStatus{"__ExtraWordStatus", false};
  static inline const PrefsDefineInt LastDailyChallengeId{"__LastDailyChallengeId", false};
  static inline const PrefsDefineInt LastDailyChallengeStamp{"__LastDailyChallengeStamp", false};
  static inline const PrefsDefineInt LastReplayLevel{"__LastReplayLevel", false};
  static inline const PrefsDefineInt DailyAnswerCount{"__DailyAnswerCount", false};
  static inline const PrefsDefineBool HasFeedSurprised{"__FirstFeedSurprise", true};
  static inline const PrefsDefineInt GameLoadingCounter{"__GameLoadingCounter", true};
};
