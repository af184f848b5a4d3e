// The install id: this install's random id in its own owner-only file in the data folder, outside
// the preferences (a cloud save wipes those). The same id on every run; a file that cannot be read
// gives no id at all rather than a second identity.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace device {

inline constexpr std::string_view kInstallIdFile = "install_id";

// The id in `file`, or a new one written there (0600) when the file is absent. A file read whole
// that holds no id is moved aside to "install_id.bad" and a new id is written; a file that cannot
// be read is left alone and gives an empty id. A file others may read is made 0600.
std::string ReadOrCreateInstallId(const std::filesystem::path& file);
// 32 hex digits from the system's secure generator; empty when it fails.
std::string RandomHexId();

}  // namespace device
