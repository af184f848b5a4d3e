// The scratch play of the program's level options: a copy of the data folder that the run uses in
// place of the player's own, and the scratch record put at the level asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class UserData;

namespace runtime {

// The record at `level` with the chests of the sections before it taken; the journey follows.
void PlaceRecordAt(UserData& record, int level);

// A copy of a data folder in the temporary folder, removed with the object.
class ScratchDataFolder {
 public:
  // None, with the reason in `problem`, when the copy cannot be made.
  static std::optional<ScratchDataFolder> CopyOf(const std::filesystem::path& folder, std::string& problem);
  ScratchDataFolder(ScratchDataFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ScratchDataFolder& operator=(ScratchDataFolder&& other) noexcept;
  ~ScratchDataFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchDataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace runtime
