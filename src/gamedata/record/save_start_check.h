// The data folder's check before a run begins, beside the check that it can be written: a save the disk
// will not give stops the start, so that no new player is ever saved over the progress it holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace save_start {

// Removes what interrupted writes left ("*.tmp"), names a record kept aside ("data.corrupt") in the log,
// and reads the save and, where the loader would fall back on it, its last good copy, retrying for about
// a second. The reason when one could not be read; nothing is changed then.
std::optional<std::string> CheckDataFolder(const std::filesystem::path& dataDir);

}  // namespace save_start
