// DictionaryLogic: answers GameEvents.QueryWordFromDict with a word's definition lines from the online
// dictionary (one GET per word over HTTPS, 10 s), turned into numbered lines and kept per word until
// the next level start (GameEvents.SwitchToPuzzleGame). A word asked while its request runs, or whose
// request gave nothing, is answered with no lines and not asked again. Without the service's address
// and key in the settings, or for a word that is not plain a-z, nothing is requested.
// Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/logic_base.h"
#include "foundation/core/singleton.h"
#include "gamedata/tables/project_config.h"
#include "puzzle/model/game_events.h"

class DictionaryLogic final : public Singleton<DictionaryLogic, VLogicBase> {
 public:
  static constexpr std::string_view kBaseUrlSetting = ProjectConfig::DICTIONARY_BASE_URL;
  static constexpr std::string_view kApiKeySetting = ProjectConfig::DICTIONARY_API_KEY;
  static constexpr int kLimit = 30;
  static constexpr int kTimeoutSeconds = 10;
  using Lines = std::vector<std::string>;

  // Queries
  void Get(const GameEvents::QueryWordFromDict& query);
  // Reads a reply into the cache: the reply's word gets the lines, and so does the queried word.
  void OnQueryFinish(const std::string& word, bool success, const std::string& text);
  // Drops every cached word (a level is about to start).
  void Clear() { cache.clear(); }
  // None: not cached; an empty optional inside: cached with no lines (in flight or nothing found).
  const std::map<std::string, std::optional<Lines>, std::less<>>& Cache() const { return cache; }

  // Pieces
  // The request's address; none when the word is not a-z only or the base or key is empty.
  static std::optional<std::string> QueryUrl(std::string_view word, std::string_view base, std::string_view key);
  // Escaped quotes become quotes, then markup tags (across lines) are removed.
  static std::string StripDesc(std::string text);

 protected:
  void registerEvents() override;

 private:
  std::map<std::string, std::optional<Lines>, std::less<>> cache;
};
