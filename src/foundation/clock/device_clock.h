// The device's two clocks as the game clock reads them: uptime (time since boot, growing steadily while
// the device runs, also across restarts of the program, and starting again near 0 after a reboot) and
// the device's UTC wall clock, which the player may set to anything. Tests install a fake.
#pragma once

#include <chrono>
#include <cstdint>

namespace KivSDK {

class IDeviceClock {
 public:
  virtual ~IDeviceClock() = default;
  virtual int64_t GetSystemUpTime() const = 0;  // milliseconds since boot
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

// The machine's boot-time clock (suspended time included) and its system clock.
class SystemDeviceClock final : public IDeviceClock {
 public:
  int64_t GetSystemUpTime() const override;
  std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
};

}  // namespace KivSDK
