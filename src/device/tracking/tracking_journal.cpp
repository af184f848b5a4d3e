#include "device/tracking/tracking_journal.h"

#include <fstream>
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
  const auto size = std::filesystem::file_size(file_, error);
  if (!error && size + text.size() > maxBytes_) {
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, error);
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << text;
  if (!out && !failureLogged_) {
    failureLogged_ = true;
    engine::Log::Warning("[Tracking]the journal " + file_.string() + " cannot be written");
  }
}

}  // namespace device
