// JSON text <-> node tree for files and server replies. The reader is the engine's strict one: any fault
// in the text (bad syntax, trailing data, invalid UTF-8, nesting deeper than kMaxDepth) gives no tree at
// all, so a caller never holds half a tree that it could save back. The writer prints compact text and
// never throws: text that is not valid UTF-8 is printed with U+FFFD in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json_parse.h"

namespace JsonText {

inline constexpr int kMaxDepth = engine::kMaxJsonDepth;

// No tree when the text is not one whole JSON value; `error` then says why.
std::optional<engine::Json> Parse(std::string_view text, std::string* error = nullptr);

std::string Print(const engine::Json& node);

}  // namespace JsonText
