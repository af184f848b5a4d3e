// KivSerialization: the marked members of a record (vsd.h) as a JSON node tree, and back.
// Value kinds: bool; 16/32/64-bit integers (exact); float and double (written as single precision);
// date-times (std::chrono sys_time or local_time: whole seconds since 1970-01-01, the clock reading taken
// as UTC); std::string; enumerations (numbers, except as dictionary keys, which are member names);
// std::optional of any kind (empty: written as nothing); dictionaries; std::vector lists; records.
// Byte, character and long double members are unsupported: they log a warning and are skipped.
// Containers and records are filled in place: the owner creates them, the reader clears and refills them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/result.h"
#include "foundation/persist/serialization_read.h"
#include "foundation/persist/serialization_rewrite.h"
#include "foundation/persist/serialization_write.h"

namespace KivSerialization {

// Writing
// The node of one value; none for an empty optional or an unsupported kind.
template <class T>
std::optional<engine::Json> ToJSON(const T& value) {
  return detail::Write(value);
}

// A dictionary's entries or a record's members set into `root` (an object, made when it is not one),
// a list's elements appended to `root` (an array, made when it is not one). Answers root.
template <class T>
engine::Json& ObjectToJSON(const T& value, engine::Json& root) {
  detail::WriteObject(value, root);
  return root;
}

template <class T>
engine::Json ObjectToJSON(const T& value) {
  engine::Json root;
  detail::WriteObject(value, root);
  return root;
}

// `root` becomes what ObjectToJSON(value) gives, whatever it held; the nodes and room it has are
// reused (a record saved again and again allocates only for what grew).
template <class T>
void RewriteObjectJSON(const T& value, engine::Json& root) {
  detail::RewriteObject(value, root);
}

// Reading
using ReadResult = engine::Result;  // error: why reading stopped

// Fills `target` from `node`: a record's marked members, a container's entries, or one value.
// A dictionary key that does not parse, two fields that parse to one dictionary key, or an integer
// outside its member's width stop the call; members read before the failure keep what was read.
template <class T>
[[nodiscard]] ReadResult FromJSON(const engine::Json& node, T& target) {
  try {
    detail::Read(node, target);
  } catch (const ReadError& e) {
    return {false, e.what()};
  }
  return {};
}

// As FromJSON, but a member, dictionary entry or list element that fails is left out and the rest is
// read: each skipped piece is added to `skipped` as "path: why" (a failed member keeps its value).
template <class T>
[[nodiscard]] ReadResult FromJSONSkipping(const engine::Json& node, T& target, std::vector<std::string>& skipped) {
  detail::SkipLog log;
  detail::SkipLog* outer = std::exchange(detail::activeSkipLog, &log);
  ReadResult result;
  try {
    detail::Read(node, target);
  } catch (const ReadError& e) {
    result = {false, e.what()};
  }
  detail::activeSkipLog = outer;
  skipped.insert(skipped.end(), log.skipped.begin(), log.skipped.end());
  return result;
}

}  // namespace KivSerialization
