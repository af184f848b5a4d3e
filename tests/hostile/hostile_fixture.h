// Helpers of the hostile-input tables: texts that no real file holds, written where a reader looks.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hostile {

inline std::string Nested(size_t depth, std::string_view open = "[", std::string_view close = "]") {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// A scene node nested `depth` deep through its "children".
inline std::string NestedScene(size_t depth) {
  return Nested(depth, R"({"name": "n", "children": [)", "]}");
}

inline void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of `bytes` that takes no disk space: only its size matters to the readers' caps.
inline void WriteSparse(const std::filesystem::path& path, uintmax_t bytes) {
  Write(path, "{");
  std::filesystem::resize_file(path, bytes);
}

inline void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  ::mkfifo(path.c_str(), 0600);
}

inline std::string WithNul(std::string_view text, std::string_view after) {
  std::string s(text);
  s.push_back('\0');
  s += after;
  return s;
}

}  // namespace hostile
