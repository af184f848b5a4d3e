/*
 * Times on the steady clock, so a change of the system's time cannot bend a reading; each span
 * runs from the last Reset.
 */
#include "foundation/ports/profiler.h"

#include <sstream>

#include "engine/core/log.h"

void VProfiler::Reset(const std::string& name) {
  name_ = name;
  start_ = std::chrono::steady_clock::now();
}

double VProfiler::ElapsedMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void VProfiler::Tick(const std::optional<std::string>& next) {
  std::ostringstream line;
  line << "~~~ [ " << ElapsedMs() << " ] ms  " << name_;
  engine::Log::Info(line.str());
  // Restarts only after the line is written, so that line carries the old name and its time.
  if (next) Reset(*next);
}
