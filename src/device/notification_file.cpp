/*
 * Turns a notification schedule into JSON text and back, and puts it on disk in one step.
 * WriteScheduleFile encodes the schedule, fills a temp file beside the target and renames it into
 * place, while DecodeSchedule checks the shape of the text before it reads any value. Failures
 * come back as a false or empty result, with the reason in the caller's string if one was given.
 */
#include "device/notification_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace device {

namespace {

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// One write may take only part of the data, so the written prefix is dropped and the rest tried
// again until nothing is left.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string EncodeSchedule(const NoticeSchedule& schedule) {
  nlohmann::json entries = nlohmann::json::array();
  for (const PendingNotice& n : schedule.entries)
    entries.push_back({{"at", n.fireAt}, {"title", n.title}, {"text", n.text}});
  const nlohmann::json root = {{"generation", schedule.generation}, {"entries", std::move(entries)}};
  // With the default handler, dump would throw on text that is not valid UTF-8.
  return root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<NoticeSchedule> DecodeSchedule(std::string_view text, std::string* error) {
  // The last argument turns exceptions off, so malformed text gives a discarded value, which is
  // tested next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  const auto generation = root.find("generation");
  const auto entries = root.find("entries");
  if (generation == root.end() || !generation->is_number_integer() || entries == root.end() || !entries->is_array()) {
    Fail(error, "no generation or no entries");
    return std::nullopt;
  }
  NoticeSchedule schedule;
  schedule.generation = generation->get<int64_t>();
  // One bad entry refuses the whole schedule, so a caller never gets part of a batch. A time
  // written as 5.0 is refused too, being no integer.
  for (const nlohmann::json& e : *entries) {
    if (!e.is_object() || !e.contains("at") || !e["at"].is_number_integer() || !e.contains("title") ||
        !e["title"].is_string() || !e.contains("text") || !e["text"].is_string()) {
      Fail(error, "an entry without an integer \"at\" and the texts \"title\" and \"text\"");
      return std::nullopt;
    }
    schedule.entries.push_back({e["at"].get<int64_t>(), e["title"].get<std::string>(), e["text"].get<std::string>()});
  }
  return schedule;
}

bool WriteScheduleFile(const std::filesystem::path& path, const NoticeSchedule& schedule, std::string* error) {
  const std::string data = EncodeSchedule(schedule);
  std::filesystem::path temp = path;
  temp += ".tmp";
  // O_TRUNC reuses a leftover temp file, and O_NOFOLLOW makes the open fail if that name is a
  // symbolic link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Fail(error, temp.string() + ": " + std::strerror(errno));
  // An older temp file may have had other rights. No flush to disk: the rename alone keeps readers from
  // ever seeing half a file, and a power cut can only lose reminders, which the next start clears anyway;
  // the flushes would cost the pause of the game about ten times its budget.
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data);
  // The reason is taken before close, which may change errno.
  std::string reason = ok ? "" : std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, path.string() + ": " + reason);
  }
  return true;
}

}  // namespace device
