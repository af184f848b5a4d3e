/*
 * Keeps one process-wide list of declared preferences and reaches the store behind them. Trace
 * files each declaration under its key, and LogTrace prints the list under the same mutex.
 */
#include "foundation/persist/prefs_tools.h"

#include <mutex>
#include <utility>
#include <vector>

#include "foundation/context/game_context.h"

namespace DevCore {

namespace prefs_detail {
engine::Prefs& Store() { return KivSDK::GameContext::Current().Prefs(); }
bool Flush() { return Store().Save(); }
}  // namespace prefs_detail

std::string FloatText(float value) {
  char text[32];
  // Gives the shortest digits that parse back to the same float, 0.1f as "0.1"; no terminator is
  // written, so result.ptr marks the end.
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

namespace {
// Lives for the whole run and is never cleared; declarations usually come from static initialisers.
struct Registry {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::shared_ptr<IPrefsToolsBase>>> entries;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

void PrefsTools::Trace(std::shared_ptr<IPrefsToolsBase> value) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (auto& [key, listed] : r.entries) {
    if (key != value->Key()) continue;
    engine::Log::Error("prefs:" + key + " already define");
    // Replaced in place, so declaring A, B, A still lists A first.
    listed = std::move(value);
    return;
  }
  r.entries.emplace_back(value->Key(), std::move(value));
}

std::string PrefsTools::LogTrace() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::string text;
  // ToString runs under the lock, so it must not declare a preference: the mutex is not recursive.
  for (const auto& [key, value] : r.entries) text += "[" + key + ", " + value->ToString() + "]\n";
  return text;
}

bool PrefsTools::Save() { return prefs_detail::Flush(); }

}  // namespace DevCore
