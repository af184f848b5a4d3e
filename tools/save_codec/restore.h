// save_codec restore: puts a record that the game set aside back in place of the current one.
#pragma once

#include <filesystem>

namespace save_codec {

// `file` empty: the newest set-aside copy in `dataDir` ("data.corrupt*", "data.bak.corrupt*",
// "data.replaced*"). The current record is set aside as "data.replaced" first, never deleted. The exit
// status: 0 done, 1 nothing to restore or a step failed (the folder is then as it was).
int Restore(const std::filesystem::path& dataDir, std::filesystem::path file);

}  // namespace save_codec
