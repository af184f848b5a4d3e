// Preferences: the key-value store (int, 64-bit int, float, text) kept in memory and written to one JSON file by
// Save(), through the engine's file writer when it has one. The engine saves at pause and at quit. A file
// that is no preferences file is moved aside, not lost; one the disk could not read is never written over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FileWriter;

class Prefs {
 public:
  explicit Prefs(std::filesystem::path file);  // empty path: memory only

  int GetInt(std::string_view key, int defaultValue = 0) const;
  // A 64-bit integer (timestamps); a stored 32-bit int reads as one too.
  int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetInt64(std::string_view key, int64_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when anything changed since the last save; false when the write failed, and always
  // after the file could not be read at start. With a writer the write is handed over: a failure logs and
  // marks the store dirty again.
  bool Save();
  void SetWriter(FileWriter* writer) { writer_ = writer; }
  bool IsDirty() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }

  using Value = std::variant<int, int64_t, float, std::string>;
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

 private:
  void Load();
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool unreadable_ = false;  // the file is there but the disk would not give it: never replace it
  FileWriter* writer_ = nullptr;
};

}  // namespace engine
