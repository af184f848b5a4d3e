#include "foundation/persist/json_text.h"

#include "engine/core/json_parse.h"

namespace JsonText {

// The strict reader lives in the engine, so that the engine's own readers (settings, preferences, scene
// files) share it.
std::optional<engine::Json> Parse(std::string_view text, std::string* error) { return engine::ParseJson(text, error); }

std::string Print(const engine::Json& node) {
  return node.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace JsonText
