#include "engine/core/json_parse.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Builds the tree from the library's events. The library's own builder looks each key up by a scan of
// the keys before it (the ordered object is a vector), which makes a file of many keys quadratic;
// here an object past a few keys gets a hash index of its own while it is read.
class StrictBuilder {
 public:
  explicit StrictBuilder(Json& root) : root_(root) {}

  bool null() { return Put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(Json(v)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string&) {
    if (!std::isfinite(v)) return Fail("number beyond the range of a double");
    return Put(Json(v)) != nullptr;
  }
  bool string(std::string& v) { return Put(Json(std::move(v))) != nullptr; }
  bool binary(Json::binary_t&) { return Fail("binary value"); }  // never produced by JSON text

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(std::string& name) {
    Frame& frame = frames_.back();
    // The ordered object is a vector of pairs; its own insert would scan for the key again.
    Members& members = frame.node->get_ref<Json::object_t&>();
    if (std::optional<size_t> at = Find(frame, members, name)) {
      frame.slot = &members[*at].second;  // repeated key: first place, last value
      return true;
    }
    if (!frame.index.empty() || members.size() + 1 >= kIndexFrom) {
      if (frame.index.empty())
        for (size_t i = 0; i < members.size(); ++i) frame.index.emplace(members[i].first, i);
      frame.index.emplace(name, members.size());
    }
    members.emplace_back(std::move(name), nullptr);
    frame.slot = &members.back().second;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // The library counts the character it stopped at from 1.
    if (error_.empty()) errorAt_ = position > 0 ? position - 1 : 0;
    return Fail(e.what());
  }

  const std::string& Error() const { return error_; }
  size_t ErrorAt() const { return errorAt_; }

 private:
  static constexpr size_t kIndexFrom = 16;
  using Members = Json::object_t::Container;

  struct Frame {
    Json* node;
    Json* slot = nullptr;  // the value of the object's last key
    std::unordered_map<std::string, size_t> index;
  };

  static std::optional<size_t> Find(const Frame& frame, const Members& object, const std::string& name) {
    if (!frame.index.empty()) {
      auto it = frame.index.find(name);
      return it == frame.index.end() ? std::nullopt : std::optional<size_t>(it->second);
    }
    for (size_t i = 0; i < object.size(); ++i)
      if (object[i].first == name) return i;
    return std::nullopt;
  }

  // Where the next value goes; containers above it do not grow while it is open, so the pointers held
  // in the frames stay valid.
  Json* Put(Json value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.node->is_array()) {
      top.node->get_ref<Json::array_t&>().push_back(std::move(value));
      return &top.node->back();
    }
    *top.slot = std::move(value);
    return top.slot;
  }

  bool Open(Json container) {
    if (static_cast<int>(frames_.size()) >= kMaxJsonDepth)
      return Fail("nesting deeper than " + std::to_string(kMaxJsonDepth));
    Json* node = Put(std::move(container));
    frames_.push_back(Frame{node, nullptr, {}});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  Json& root_;
  std::vector<Frame> frames_;
  std::string error_;
  size_t errorAt_ = std::string_view::npos;
};

}  // namespace

std::string LineAndColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error, size_t* errorAt) {
  // The library's lexer takes a NUL byte for the end of the input, which would let anything follow it.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    if (error) *error = "NUL byte in the text";
    if (errorAt) *errorAt = nul;
    return std::nullopt;
  }
  Json root;
  StrictBuilder builder(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    if (errorAt) *errorAt = builder.ErrorAt();
    return std::nullopt;
  }
  if (!ok) {
    if (error) *error = builder.Error().empty() ? "invalid JSON" : builder.Error();
    if (errorAt) *errorAt = builder.ErrorAt();
    return std::nullopt;
  }
  return root;
}

}  // namespace engine
