// PrefsDefine: the preference values shared by several subsystems, as typed views of single keys
// of the engine's preference store. A value holds no copy: every read goes to the store, and a
// write that changes the stored value goes straight into it (and to disk when it auto-saves).
// An absent key reads 0 (false for the flag).
#pragma once

#include <string_view>

class PrefsDefineInt {
 public:
  constexpr PrefsDefineInt(std::string_view key, bool autoSave) : key_(key), autoSave_(autoSave) {}
  std::string_view Key() const { return key_; }
  bool AutoSave() const { return autoSave_; }
  int Value() const;
  void SetValue(int value) const;

 private:
  std::string_view key_;
  bool autoSave_;
};

// Stored as the integer 1 or 0; any stored integer other than 0 reads true.
class PrefsDefineBool {
 public:
  constexpr PrefsDefineBool(std::string_view key, bool autoSave) : value_(key, autoSave) {}
  std::string_view Key() const { return value_.Key(); }
  bool Value() const { return value_.Value() != 0; }
  void SetValue(bool value) const { value_.SetValue(value ? 1 : 0); }

 private:
  PrefsDefineInt value_;
};

class PrefsDefine {
 public:
  static constexpr PrefsDefineInt MasterOpenAnim{"__MasterOpenAnim", true};
  static constexpr PrefsDefineInt LastLoginDay{"__LastLoginDay", true};
  static constexpr PrefsDefineInt HandType{"__HandType", true};  // 0 right-handed
  static constexpr PrefsDefineInt BeginBoxStatus{"__BeginBoxStatus", true};
  static constexpr PrefsDefineInt ExtraWordStatus{"__ExtraWordStatus", false};
  static constexpr PrefsDefineInt LastDailyChallengeId{"__LastDailyChallengeId", false};
  static constexpr PrefsDefineInt LastDailyChallengeStamp{"__LastDailyChallengeStamp", false};
  static constexpr PrefsDefineInt LastReplayLevel{"__LastReplayLevel", false};
  static constexpr PrefsDefineInt DailyAnswerCount{"__DailyAnswerCount", false};
  static constexpr PrefsDefineBool HasFeedSurprised{"__FirstFeedSurprise", true};
  static constexpr PrefsDefineInt GameLoadingCounter{"__GameLoadingCounter", true};
};
