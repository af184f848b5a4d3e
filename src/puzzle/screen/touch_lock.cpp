/*
 * Counts nested locks, so input returns only when each holder has let go: two disables give 2, the
 * first enable leaves 1 and input off, the second gives 0 and input on.
 */
#include "puzzle/screen/touch_lock.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

bool TouchLock::Set(bool enabled, const std::string& reason, bool closing) {
  lockCount_ += enabled ? -1 : 1;
  // More enables than disables: a caller released a lock it never took.
  if (enabled && lockCount_ < 0)
    engine::Log::Warning("[OnSetTouchEnabled]:" + screenName_ + " reason:" + reason +
                         " released a lock not held, lock:" + std::to_string(lockCount_));
  // The count has already moved; only the input state stays as it was.
  if (closing && enabled) return false;
  const std::string line = "[OnSetTouchEnabled]:" + screenName_ + " reason:" + reason +
                           " lock:" + std::to_string(lockCount_) + "  status:" + (enabled ? "true" : "false");
  if (std::abs(lockCount_) > 1 && debugInfo_) debugInfo_("game touch", line);
  else engine::Log::Info(line);
  inputOn_ = lockCount_ <= 0;
  return true;
}
