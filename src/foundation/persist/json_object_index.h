// The strict reader's one-pass index of a JSON object: the text is checked as strictly as
// JsonText::Parse checks it (syntax, UTF-8, escapes, nesting depth, trailing data), but only the
// top-level members are recorded, each as its key and the byte span of its value. A member is then
// parsed on its own, when it is asked for. Linear in the text, with no tree built.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JsonText {

struct MemberSpan {
  enum class Kind { Null, Object, Other };
  std::string key;     // decoded
  size_t offset = 0;   // of the value's first byte
  size_t length = 0;
  Kind kind = Kind::Other;
};

// Members in file order. A repeated key keeps its first place and takes the later value, as the tree
// reader does. None, with `error` set, when the text is not one whole JSON object.
std::optional<std::vector<MemberSpan>> IndexObject(std::string_view text, std::string* error = nullptr);

}  // namespace JsonText
