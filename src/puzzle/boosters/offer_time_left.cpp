/*
 * Splits a count of seconds into the parts of a localized text, taking negative input as 0.
 */
#include "puzzle/boosters/offer_time_left.h"

#include <algorithm>

#include "foundation/toolbox/game_utils.h"

namespace {

constexpr int64_t kDaysShownAbove = 172800;  // seconds; below, the hours run on past a day

std::string TwoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string OfferTimeLeftText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  // Exactly 172800 seconds still gives 48, 00 and 00; one second more gives 2 days, 0 hours and 0
  // minutes.
  if (seconds > kDaysShownAbove)
    return GameUtils::Localization("TID_CODE_LEFTTIME_DAY", seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60);
  return GameUtils::Localization("TID_CODE_LEFTTIME_HOUR", TwoDigits(seconds / 3600), TwoDigits(seconds / 60 % 60),
                                 TwoDigits(seconds % 60));
}
