/*
 * Reads the kernel's boot-time clock and folds seconds and nanoseconds into whole milliseconds.
 */
#include "foundation/clock/device_clock.h"

#include <ctime>

namespace KivSDK {

int64_t SystemDeviceClock::GetSystemUpTime() const {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace KivSDK
