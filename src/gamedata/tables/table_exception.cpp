/*
 * Expands numbered placeholders in a message template in one left-to-right scan and wraps the
 * result in the exception.
 */
#include "gamedata/tables/table_exception.h"

#include <vector>

VTableException VTableException::ErrorReader(std::string_view format,
                                             std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> args(arguments);
  std::string message;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view digits = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        bool numeric = true;
        for (char c : digits) {
          if (c < '0' || c > '9') numeric = false;
          else index = index * 10 + static_cast<size_t>(c - '0');
        }
        // With two arguments "{1}" becomes the second one, and the scan resumes after its brace,
        // so inserted text is not expanded again; "{2}", "{}" and "{x}" are copied as they stand.
        if (numeric && index < args.size()) {
          message += args[index];
          i = close;
          continue;
        }
      }
    }
    message += format[i];
  }
  return VTableException(message);
}
