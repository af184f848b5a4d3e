// The error a content table raises for a malformed row (an empty key, a wrong cell count). Number
// and duplicate-key faults raise the standard library's errors instead; all of them end a load.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

class VTableException : public std::runtime_error {
 public:
  explicit VTableException(const std::string& message) : std::runtime_error(message) {}

  // The format with "{0}", "{1}" ... replaced by the arguments in order; other braces stay.
  static VTableException ErrorReader(std::string_view format, std::initializer_list<std::string_view> arguments);
};
