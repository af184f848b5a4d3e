// VLocalizationManager: which languages the string table offers, the current language with its
// column, culture and font, and translation of text ids. Texts are looked up in "string" by id; a
// missing text shows as its id. Plugged into GameUtils::Localization. Main thread only.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "foundation/core/signal.h"
#include "foundation/core/singleton.h"
#include "foundation/toolbox/format.h"

class VLocalizationManager : public Singleton<VLocalizationManager> {
 public:
  static constexpr std::string_view kTID = "TID";
  static constexpr std::string_view kSpace = " ";
  static constexpr std::string_view k_ = "_";
  static constexpr std::string_view TEXT_INTEGER_FORMAT_SPECIFIER = "F0";
  static constexpr std::string_view TEXT_DICIMAL_FORMAT_SPECIFIER = "F2";
  static constexpr std::string_view kDefaultFont = "Fonts/NunitoSans-Bold";

  // A language's number culture, named like "en"; this game writes numbers alike in all of them.
  struct Culture {
    std::string name;
  };

  VLocalizationManager();
  void OnDestroyed() override;

  // Languages
  void Init();
  static bool IsInited();
  const std::string& CurrentLang() const { return currentLang; }
  // An unsupported code falls back to the default language; the change is always announced.
  void SetCurrentLang(const std::string& code);
  bool IsLanguageSupported(const std::string& code) const;
  const Culture& CurrentCulture() const { return currentCultureInfo; }
  const std::string& CurrentFont() const { return currentFont; }
  int CurrentLangIndex() const { return currentLangIndex; }

  // Translation
  std::string Translate(std::string_view id) const;
  // The translated text with {0}, {1} ... filled; on a format fault the text comes back unformatted
  // and the fault is logged (as an error here, as a warning for the one-argument form).
  std::string Translate(std::string_view id, std::span<const FormatArg> args) const;
  std::string TranslateFormat(std::string_view id, std::span<const FormatArg> args) const {
    return Translate(id, args);
  }
  template <class T>
  requires(!std::is_convertible_v<const T&, std::span<const FormatArg>>) std::string
      Translate(std::string_view id, const T& arg)
  const {
    const FormatArg one[] = {FormatArg(arg)};
    return TranslateWith(id, one, engine::LogLevel::Warning);
  }
  static std::string FormatInt(int value) { return FormatArg(value).Write(TEXT_INTEGER_FORMAT_SPECIFIER); }
  static std::string FormatInt(float value) { return FormatArg(value).Write(TEXT_INTEGER_FORMAT_SPECIFIER); }
  static std::string FormatDecimal(float value) { return FormatArg(value).Write(TEXT_DICIMAL_FORMAT_SPECIFIER); }

  foundation::Signal<const std::string&> LanguangeChangeEvent;

 private:
  std::string TranslateWith(std::string_view id, std::span<const FormatArg> args, engine::LogLevel level) const;
  void InitSpecificCultures();

  std::map<std::string, std::string> reversedLangMap;  // game code -> system code
  std::string currentLang = "EN";
  int currentLangIndex = 2;
  Culture currentCultureInfo{"en"};
  std::map<std::string, Culture> specificCultures;
  std::map<std::string, int> langCols;
  std::map<std::string, bool> langValid;
  std::map<std::string, std::string> langFont;
  std::string currentFont = std::string(kDefaultFont);
  bool isInited = false;
};
