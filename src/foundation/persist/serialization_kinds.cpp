/*
 * Helpers shared by the serializer's reader and writer: warnings for what is passed over, float
 * widening for output, and dictionary key parsing, which answers nullopt so that the caller can
 * raise the error.
 */
#include "foundation/persist/serialization_kinds.h"

#include "engine/core/parse_number.h"

#include <cctype>
#include <charconv>

#include "engine/core/log.h"

namespace KivSerialization::detail {

void LogUnsupported(std::string_view typeName) {
  engine::Log::Warning("KivSerialization unsupported data " + std::string(typeName));
}

void LogNullMember(bool isProperty, std::string_view name) {
  engine::Log::Warning(std::string(isProperty ? "KivSerialization property is null "
                                              : "KivSerialization field is null ") +
                       std::string(name));
}

double FloatNode(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  auto parsed = std::from_chars(text, written.ptr, shortest);
  // Plain widening would turn 0.1f into 0.10000000149011612, while parsing its text gives 0.1. NaN
  // never equals itself, so it fails this test and is widened directly.
  if (written.ec != std::errc() || parsed.ec != std::errc() || static_cast<float>(shortest) != value)
    return value;
  return shortest;
}

namespace {
std::string_view Trim(std::string_view text) {
  // isspace is undefined for negative char values, hence the cast.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
  return engine::ParseInt<T>(Trim(text), engine::PlusSign::Allowed);
}
}  // namespace

std::optional<int64_t> ParseIntegerKey(std::string_view text) { return ParseDecimal<int64_t>(text); }
// Unsigned keys need their own parse: 18446744073709551615 fits uint64_t but not int64_t.
std::optional<uint64_t> ParseUnsignedKey(std::string_view text) { return ParseDecimal<uint64_t>(text); }

}  // namespace KivSerialization::detail
