// Result: the answer of a call that can fail in the ordinary run of things (a write, a read, a parse):
// whether it worked and, if not, why, for the caller to log or pass on. Ignoring one is a warning.
#pragma once

#include <string>
#include <utility>

namespace engine {

struct [[nodiscard]] Result {
  bool ok = true;
  std::string error;  // why it failed; empty on success

  explicit operator bool() const { return ok; }
  static Result Ok() { return {}; }
  static Result Fail(std::string why) { return {false, std::move(why)}; }
};

}  // namespace engine
