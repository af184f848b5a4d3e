/*
 * Answers word queries from a per-level cache, asking the online service when a word is new. Get
 * files an empty placeholder, builds the address and starts the request; the reply goes through
 * OnQueryFinish into the cache, and the same answer routine then reads it back for the caller. The
 * placeholder doubles as the mark for a running and a failed request, so it has to be stored
 * before the request starts. A level start clears the cache and with it these marks.
 */
#include "puzzle_dialogs/dictionary_logic.h"

#include <stdexcept>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "foundation/core/game_event_component.h"
#include "foundation/persist/json_text.h"
#include "gamedata/service_events.h"
#include "online/http_client.h"

namespace {

// Capitals, apostrophes, spaces and accented letters all fail, as does an empty word.
bool IsPlainWord(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < 'a' || c > 'z') return false;
  return true;
}

std::string PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte is taken as unsigned so the shift yields 0 to 15; a negative char would index outside
  // the digits. A comma, 0x2C, becomes %2C.
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// An absent setting reads as empty, which QueryUrl turns into no request.
std::string Setting(std::string_view name) {
  return engine::Engine::Current().GetSettings().GetString(name, "");
}

// A member of the expected kind, or a fault that names it.
const engine::Json& Member(const engine::Json& element, const char* name) {
  auto it = element.find(name);
  if (it == element.end() || !it->is_string()) throw std::runtime_error(std::string("no text member ") + name);
  return *it;
}

}  // namespace

void DictionaryLogic::registerEvents() {
  GetEventComp()->Listen<GameEvents::QueryWordFromDict>([this](GameEvents::QueryWordFromDict& e) { Get(e); });
  GetEventComp()->Listen<GameEvents::SwitchToPuzzleGame>([this](GameEvents::SwitchToPuzzleGame&) { Clear(); });
}

std::optional<std::string> DictionaryLogic::QueryUrl(std::string_view word, std::string_view base,
                                                     std::string_view key) {
  if (!IsPlainWord(word) || base.empty() || key.empty()) return std::nullopt;
  // Trailing slashes are dropped so the path below, which starts with its own, is joined by
  // exactly one.
  std::string url(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += "/v4/word.json/" + PercentEncode(word) + "/definitions?limit=" + std::to_string(kLimit) +
         "&includeRelated=false&sourceDictionaries=webster%2Cwiktionary&useCanonical=false&includeTags=false"
         "&api_key=" + PercentEncode(key);
  return url;
}

void DictionaryLogic::Get(const GameEvents::QueryWordFromDict& query) {
  // Copied out of the event because the reply may come long after the event has ended.
  const std::string word = query.word;
  const GameEvents::QueryWordFromDict::Callback callback = query.callback;
  const double time = query.time;
  // Looks the word up when called, not when created, so one routine serves a cached word, a
  // refused one and a finished request. The pointer it passes leads into the cache, so a callback
  // must not keep it: Clear or a new reply ends its life.
  auto answer = [this, word, callback, time] {
    if (!callback) return;
    auto it = cache.find(word);
    callback(word, it != cache.end() && it->second ? &*it->second : nullptr, time);
  };
  if (cache.contains(word)) return answer();
  // Filed before the request, so a second query for the word meanwhile is answered with null
  // instead of starting another one. It stays after a failure, until Clear.
  cache.emplace(word, std::nullopt);
  std::optional<std::string> url = QueryUrl(word, Setting(kBaseUrlSetting), Setting(kApiKeySetting));
  if (!url) {
    engine::Log::Warning("[DictionaryLogic]no request for \"" + word + "\": not a plain word, or no service set");
    return answer();
  }
  KivSDK::HttpRequest::AddNonCheckSumDomain(*url);
  engine::Ref<DictionaryLogic> self(this);
  // The dictionary is not the account server: its request carries no signature.
  KivSDK::HttpClient::Instance()->MakeHTTPRequest(
      *url, "", [](KivSDK::HttpRequest& request) { request.isSigned = false; },
      [self, word, answer](bool ok, const std::string& text, KivSDK::HttpRequest&) {
        DictionaryLogic* logic = self.Get();
        if (!logic) return;
        // The reply must be filed first, since the answer reads the cache.
        logic->OnQueryFinish(word, ok, text);
        answer();
      },
      kTimeoutSeconds, "GET");
}

// A failed request or a reply that is not a non-empty array returns early and leaves the
// placeholder, so the caller gets null.
void DictionaryLogic::OnQueryFinish(const std::string& word, bool success, const std::string& text) {
  if (!success) return;
  std::optional<engine::Json> reply = JsonText::Parse(text);
  if (!reply || !reply->is_array() || reply->empty()) return;
  std::string entry;
  try {
    const engine::Json& first = (*reply)[0];
    if (!first.is_object()) throw std::runtime_error("the first entry is not an object");
    entry = Member(first, "word").get<std::string>();
    // The list exists before the loop fills it, so a fault midway keeps the lines read so far. If
    // no element qualifies, the callers get an empty list rather than null.
    Lines* lines = &cache[entry].emplace();
    std::string source;
    for (size_t i = 0; i < reply->size(); ++i) {
      const engine::Json& element = (*reply)[i];
      // An element lacking one of these members is skipped; one that has it with a non-text value
      // makes Member throw, which ends the reading.
      if (!element.is_object() || !element.contains("partOfSpeech") || !element.contains("text") ||
          !element.contains("sourceDictionary"))
        continue;
      const std::string from = Member(element, "sourceDictionary").get<std::string>();
      // The first usable element picks the source dictionary, and elements from others are left
      // out.
      if (source.empty()) source = from;
      if (from != source) continue;
      // The number is the element's place in the reply: if the second comes from another source,
      // the lines read 1 and 3.
      lines->push_back(std::to_string(i + 1) + ". (" + Member(element, "partOfSpeech").get<std::string>() + ") " +
                       StripDesc(Member(element, "text").get<std::string>()));
    }
  } catch (const std::exception& e) {
    engine::Log::Error("Query word failed " + std::string(e.what()) + " (reading the reply for \"" + word + "\")");
  }
  // A reply filed under another form of the word fills the queried word too.
  if (!entry.empty() && entry != word) cache[word] = cache[entry];
}

std::string DictionaryLogic::StripDesc(std::string text) {
  std::string unquoted;
  unquoted.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops only the backslash; the quote is copied on the next round. A backslash before anything
    // else stays.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') continue;
    unquoted += text[i];
  }
  // Each "<" up to the nearest ">" goes; a "<" never closed stays as it is.
  std::string out;
  out.reserve(unquoted.size());
  for (size_t i = 0; i < unquoted.size(); ++i) {
    if (unquoted[i] == '<') {
      // The search takes the nearest closing bracket, even across line breaks, so a second opening
      // bracket before it is removed along with the first.
      const size_t close = unquoted.find('>', i + 1);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += unquoted[i];
  }
  return out;
}
