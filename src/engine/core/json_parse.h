// The one reader of JSON text that comes from outside (files, resources, replies). It is strict: any
// fault in the text (bad syntax, trailing data or a NUL byte, invalid UTF-8, a number beyond a double,
// nesting deeper than kMaxJsonDepth) gives no tree at all, so a caller never holds half a tree. Objects
// are built in time linear in their size; a key given twice keeps its first place and its last value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// No tree when the text is not one whole JSON value; `error` then says why (the library's syntax errors
// quote the text after "; last read:") and `errorAt` where: the byte offset of the fault, npos when the
// fault has no one place (nesting too deep).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, size_t* errorAt = nullptr);

// "line L, column C" (both from 1) of a byte offset: where a fault is, without quoting the text.
std::string LineAndColumn(std::string_view text, size_t offset);

}  // namespace engine
