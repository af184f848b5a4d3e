/*
 * Prepares a throwaway game state: one part copies a data folder into a uniquely named temporary
 * folder, owned by a move-only object that deletes it when destroyed. The other moves a record
 * forward to a given level, marking the earlier section rewards as taken.
 */
#include "runtime/level_scratch.h"

#include <random>

#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/level_map_logic.h"

namespace runtime {

void PlaceRecordAt(UserData& record, int level) {
  const VTableManager& tables = VTableManager::Instance();
  // The comparison is strict: a section ending at level 20 is marked for level 21 but not for
  // level 20, which is still to be played.
  for (const auto& chapter : tables.GetChapter().entries())
    for (int id = chapter->BeginSection; id <= chapter->EndSection; ++id)
      if (VTableSection::EntryPtr section = tables.GetSectionByID(id); section && section->EndLevel < level)
        record.SetSectionRewardTaken(chapter->Id * LevelMapLogic::BONUS_BASE + section->EndLevel);
  record.Members().level = level;
  // The level is written to the record first, then passed to the journey, if one exists.
  if (LevelMapLogic* journey = LevelMapLogic::Instance()) journey->SyncLevelData(level, false);
}

std::optional<ScratchDataFolder> ScratchDataFolder::CopyOf(const std::filesystem::path& folder, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) {
    problem = "no temporary folder: " + ec.message();
    return std::nullopt;
  }
  std::random_device entropy;
  for (int attempt = 0; attempt < 8; ++attempt) {
    fs::path path = temp / ("quillmere-scratch-" + std::to_string(entropy()));
    // create_directory answers false for a folder already there: a name nobody else holds.
    if (!fs::create_directory(path, ec)) continue;
    ScratchDataFolder scratch(path);
    // A missing source folder is no error and gives an empty scratch folder. If copying fails, the
    // local object's destructor removes the partial copy on return.
    if (fs::exists(folder, ec)) fs::copy(folder, path, fs::copy_options::recursive, ec);
    if (ec) {
      problem = "the data folder does not copy: " + ec.message();
      return std::nullopt;
    }
    return scratch;
  }
  problem = "no scratch folder can be made in " + temp.string();
  return std::nullopt;
}

ScratchDataFolder& ScratchDataFolder::operator=(ScratchDataFolder&& other) noexcept {
  if (this == &other) return *this;
  this->~ScratchDataFolder();
  path_ = std::move(other.path_);
  other.path_.clear();
  return *this;
}

ScratchDataFolder::~ScratchDataFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}

}  // namespace runtime
