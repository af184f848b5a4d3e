// KivSDK::VersionMap: one save counter per device id. The login compares these counters with the
// cloud file's to decide which save wins; this device raises its own counter whenever an item count
// changes and at every local write of the record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace KivSDK {

// A JSON integer that fits 32 bits; nothing for any other node.
std::optional<int32_t> JsonInt32(const engine::Json& node);

class VersionMap {
 public:
  enum class MergeResult { USE_SERVER = 0, USE_LOCAL = 1, CONFLICT = 2 };

  // This device
  void SetDeviceId(std::string deviceId) { deviceId_ = std::move(deviceId); }
  const std::string& DeviceId() const { return deviceId_; }
  // Adds one to this device's counter (a device without one starts at 0); nothing without a device id.
  void IncreaseVersion();
  // This device's counter; -1 without a device id or a counter.
  int32_t GetVersion() const;
  // That device's counter, 0 when absent.
  int32_t GetVersion(std::string_view deviceId) const;
  void ClearVersions() { versions_.clear(); }

  // Merge (called on the local map with the cloud file's)
  // The cloud wins when it is ahead for some device and this device is not ahead of it; both moved on
  // is a conflict; anything else keeps the local save. Devices only in this map are not looked at.
  MergeResult GetMergeResult(const VersionMap& other) const;
  // Every device of either map gets one above the largest counter of both, so this map is ahead of both.
  void ResolveConflict(const VersionMap& other);

  // JSON: one member per device, in the order the counters were first seen.
  engine::Json ToJSON() const;
  // The counters of an object whose every member is a 32-bit integer; nothing for any other node, so
  // a bad map never replaces a good one.
  static std::optional<std::vector<std::pair<std::string, int32_t>>> ParseVersions(const engine::Json& node);
  void SetVersions(std::vector<std::pair<std::string, int32_t>> versions) { versions_ = std::move(versions); }

 private:
  std::string deviceId_;
  std::vector<std::pair<std::string, int32_t>> versions_;
};

}  // namespace KivSDK
