/*
 * Turns text ids into texts of the current language. Init must run after the tables are loaded: it
 * cleans the string cells, works out which languages are switched on and gives them cultures.
 * SetCurrentLang then picks column, culture and font together, and Translate reads the chosen
 * column. The constructor hooks this into GameUtils, and OnDestroyed unhooks it.
 */
#include "gamedata/texts/localization_manager.h"

#include <array>
#include <stdexcept>

#include "device/platform_utils.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_manager.h"

using engine::Log;

namespace {

// The search goes on behind the inserted text, so a replacement containing `from` is not replaced
// again. `from` must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The platform makes a culture for a two-letter language code only.
VLocalizationManager::Culture SpecificCulture(const std::string& systemCode) {
  // "en" passes; a five-character code such as "zh-CN" throws, which InitSpecificCultures catches
  // and logs.
  if (systemCode.size() != 2) throw std::invalid_argument("Culture is not supported: " + systemCode);
  return {systemCode};
}

}  // namespace

VLocalizationManager::VLocalizationManager() {
  GameUtils::SetTranslator([](std::string_view tid) {
    // The instance is looked up at each call instead of captured, so a call after shutdown gives
    // the id back. The engine is tested first, before the singleton is touched.
    VLocalizationManager* m = engine::Engine::TryCurrent() && !IsDestroyed() ? Instance() : nullptr;
    return m ? m->Translate(tid) : std::string(tid);
  });
}

void VLocalizationManager::OnDestroyed() {
  Singleton::OnDestroyed();
  GameUtils::SetTranslator({});
}

bool VLocalizationManager::IsInited() {
  VLocalizationManager* m = engine::Engine::TryCurrent() && !IsDestroyed() ? Instance() : nullptr;
  return m && m->isInited;
}

void VLocalizationManager::Init() {
  // If several system codes lead to one game code, the last one visited stays.
  for (const auto& [system, game] : VPlatformUtils::LangMap()) reversedLangMap[game] = system;
  langFont["EN"] = std::string(kDefaultFont);
  currentFont = langFont["EN"];

  VTableString& table = VTableManager::Instance().GetString();
  table.RewriteLanguageCells([](std::string& cell) {
    if (cell.empty()) return;
    // Matches two backslashes followed by n. A single backslash with n is left in the cell and
    // becomes a line break in Translate.
    ReplaceAll(cell, "\\\\n", "\n");
    ReplaceAll(cell, "\\\"", "\"");
  });
  VTableString::EntryPtr available = table.GetEntryByID("TID_LANGUAGE_AVAILABLE");
  static constexpr std::array<std::pair<std::string_view, int>, 2> kColumns = {
      {{"ID_EN", VTableString::ID_EN}, {"ID_CHS", VTableString::ID_CHS}}};
  for (const auto& [member, column] : kColumns) {
    const std::string code(member.substr(3));
    langCols[code] = column;
    // Only a cell holding exactly "0" switches a language off; a missing row, a short row or other
    // text leaves it on.
    const bool off = available && static_cast<size_t>(column) < available->strCol.size() &&
                     available->strCol[static_cast<size_t>(column)] == "0";
    langValid[code] = !off;
    Log::Info(code + ": " + std::to_string(column) + ": " + (off ? "invalid" : "valid"));
  }
  if (!langCols.empty()) InitSpecificCultures();
  isInited = true;
}

void VLocalizationManager::InitSpecificCultures() {
  for (const auto& [code, valid] : langValid) {
    if (!valid) continue;
    // Caught per language, so one without a usable culture does not stop the rest. It stays
    // supported and takes the default culture in SetCurrentLang.
    try {
      auto it = reversedLangMap.find(code);
      if (it == reversedLangMap.end()) throw std::invalid_argument("no system language for " + code);
      specificCultures[code] = SpecificCulture(it->second);
    } catch (const std::exception& e) {
      Log::Warning(e.what());
    }
  }
  auto fallback = specificCultures.find(ProjectConfig::GetDefaultLang());
  if (fallback != specificCultures.end()) currentCultureInfo = fallback->second;
}

bool VLocalizationManager::IsLanguageSupported(const std::string& code) const {
  auto valid = langValid.find(code);
  return langCols.contains(code) && valid != langValid.end() && valid->second;
}

void VLocalizationManager::SetCurrentLang(const std::string& code) {
  // Before Init langCols is empty, so every code ends as the default language.
  const std::string lang = IsLanguageSupported(code) ? code : ProjectConfig::GetDefaultLang();
  currentLang = lang;
  currentLangIndex = langCols.contains(lang) ? langCols[lang] : VTableString::ID_EN;
  auto culture = specificCultures.find(code);
  if (culture == specificCultures.end()) culture = specificCultures.find(ProjectConfig::GetDefaultLang());
  if (culture != specificCultures.end()) currentCultureInfo = culture->second;
  auto font = langFont.find(lang);
  // Init registers a font for "EN" alone, so other languages share it.
  currentFont = font != langFont.end() ? font->second : langFont["EN"];
  // Raised last, so that subscribers who translate in their handler already get the new column.
  LanguangeChangeEvent.Raise(lang);
}

// Text not starting with "TID" passes through unchanged. Otherwise "TID_PLAY NOW" is looked up as
// "TID_PLAY_NOW". A missing row gives the key and a warning, an empty cell the key without one.
std::string VLocalizationManager::Translate(std::string_view id) const {
  if (!id.starts_with(kTID)) return std::string(id);
  std::string key(id);
  ReplaceAll(key, kSpace, k_);
  VTableString::EntryPtr row = VTableManager::Instance().GetStringByID(key);
  if (!row) {
    Log::Warning("tid not found " + key);
    return key;
  }
  const size_t column = static_cast<size_t>(currentLangIndex);
  if (column >= row->strCol.size() || row->strCol[column].empty()) return key;
  std::string text = row->strCol[column];
  ReplaceAll(text, "\\n", "\n");
  return text;
}

std::string VLocalizationManager::Translate(std::string_view id, std::span<const FormatArg> args) const {
  return TranslateWith(id, args, engine::LogLevel::Error);
}

std::string VLocalizationManager::TranslateWith(std::string_view id, std::span<const FormatArg> args,
                                                engine::LogLevel level) const {
  // When no translation exists this is the key itself, and formatting is then tried on that.
  std::string text = Translate(id);
  std::string error;
  std::string formatted = FormatArgs(text, args, &error);
  if (error.empty()) return formatted;
  Log::Write(level, Format("translate tid:{0} ex:{1} text:{2}", id, error, text));
  return text;
}
