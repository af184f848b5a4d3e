/*
 * Appends one JSON line per SDK call to a file, flushing after each, and moves the file aside
 * under a ".1" name when the next line would pass maxBytes.
 */
#include "device/tracking/tracking_journal.h"

#include <system_error>

#include "engine/core/log.h"

namespace device {

TrackingJournal::TrackingJournal(std::filesystem::path file, size_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void TrackingJournal::Write(const char* sdk, const char* call, engine::Json fields) {
  engine::Json line = engine::Json::object();
  line["sdk"] = sdk;
  line["call"] = call;
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  // Parameters come from the whole game: text that is not UTF-8 is written with U+FFFD, never thrown.
  const std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
  std::lock_guard guard(mutex_);
  if (file_.empty()) return;
  std::error_code error;
  if (!out_.is_open()) {
    const auto size = std::filesystem::file_size(file_, error);
    size_ = error ? 0 : static_cast<size_t>(size);
  }
  // With a limit of 1000, a 950-byte file and a 60-byte line make 1010, so the file is renamed
  // first. An empty file is exempt, so a single line longer than the limit is still written.
  if (size_ > 0 && size_ + text.size() > maxBytes_) {
    out_.close();
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, error);
    size_ = 0;
  }
  if (!out_.is_open()) out_.open(file_, std::ios::app | std::ios::binary);
  out_ << text;
  out_.flush();
  size_ += text.size();
  // One warning per journal object, however many writes fail.
  if (!out_ && !failureLogged_) {
    failureLogged_ = true;
    engine::Log::Warning("[Tracking]the journal " + file_.string() + " cannot be written");
  }
}

}  // namespace device
