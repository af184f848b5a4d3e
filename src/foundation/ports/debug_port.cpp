/*
 * The default bodies: parameters stay unnamed because nothing reads them, and only Open leaves a
 * log line.
 */
#include "foundation/ports/debug_port.h"

#include "engine/core/log.h"

void IDebug::Info(const std::string&, const std::string&, bool) {}
void IDebug::Clear(const std::string&) {}
void IDebug::Error(const std::string&) {}

bool IDebug::Open() {
  engine::Log::Info("[debug] no debug panel in this build");
  return false;
}
