// The file through which the desktop hands a batch of local notifications to quillmere-notifier:
// "notifications.json" in the data folder, owner-only, replaced whole. Each write has a new
// generation, so a notifier can tell its own batch from a later one. Shared by the game and the
// notifier, which links nothing else of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

inline constexpr std::string_view kNotificationFileName = "notifications.json";
inline constexpr std::string_view kNotifierProgram = "quillmere-notifier";

struct PendingNotice {
  int64_t fireAt = 0;  // Unix seconds
  std::string title, text;
};

struct NoticeSchedule {
  int64_t generation = 0;
  std::vector<PendingNotice> entries;
};

// JSON text of the schedule; texts that are not valid UTF-8 get U+FFFD in place of the bad bytes.
std::string EncodeSchedule(const NoticeSchedule& schedule);
// The schedule, or none with the reason in `error` when the text is not one.
std::optional<NoticeSchedule> DecodeSchedule(std::string_view text, std::string* error);

// Writes the schedule to `path` through "<path>.tmp" (mode 0600, then renamed over `path`); false with
// the reason when it could not.
bool WriteScheduleFile(const std::filesystem::path& path, const NoticeSchedule& schedule, std::string* error);

}  // namespace device
