// Bundle: a zip file of named assets (texts, bytes, images), opened from the app's streaming assets or
// the download cache. Entries are read on demand; images are decoded once and kept while the bundle is
// open. A bundle is used on the main thread; BundleOpening verifies a file on a worker first.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/routine/routine.h"

struct zip;

namespace engine {

struct Sprite;

// What a check of a whole archive may cost before it gives up.
struct VerifyLimits {
  uint64_t maxInflatedBytes = UINT64_MAX;    // over all entries: a small archive can claim gigabytes
  const std::atomic<bool>* cancel = nullptr;  // true stops the check between pieces ("cancelled")
  uint64_t* inflatedBytes = nullptr;          // when set, receives the bytes inflated by the check
};

class Bundle {
 public:
  // Null with an error log when the file is missing or is no zip archive.
  static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
  // Reads every entry once, in small pieces, so that libzip checks its CRC; false with the reason on the
  // first fault. `progress` (0..1) runs after each entry.
  static bool Verify(const std::filesystem::path& file, std::string* error,
                     const std::function<void(float)>& progress = nullptr, const VerifyLimits& limits = {});
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  // Contents
  const std::string& Name() const { return name_; }  // the file's name, "puzzle.bundle"
  const std::filesystem::path& File() const { return file_; }
  const std::vector<std::string>& GetAllAssetNames() const { return names_; }
  bool Contains(std::string_view asset) const;
  std::optional<std::string> LoadText(std::string_view asset);
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view asset);
  // The entry decoded as a PNG, JPG or SVG image; null with an error log when it is not one.
  std::shared_ptr<Sprite> LoadSprite(std::string_view asset);

  // Closes the archive. Objects already handed out stay valid (they are shared); with
  // `unloadAllLoadedObjects` the bundle also drops its own references to them at once.
  void Unload(bool unloadAllLoadedObjects);
  bool IsOpen() const { return zip_ != nullptr; }

 private:
  Bundle(std::filesystem::path file, zip* archive);

  std::filesystem::path file_;
  std::string name_;
  zip* zip_;
  std::vector<std::string> names_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

// Opening in the background: a worker verifies every entry (the progress), then the main thread opens
// the file when the result is first asked for. A routine awaits it as a Waitable.
class BundleOpening : public Waitable {
 public:
  explicit BundleOpening(std::filesystem::path file);
  ~BundleOpening() override;

  bool IsDone() override { return done_.load(); }
  float Progress() const { return progress_.load(); }
  // Null until done, and null when the file could not be read whole.
  std::shared_ptr<Bundle> Result();

 private:
  std::filesystem::path file_;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> verified_{false};
  bool opened_ = false;
  std::shared_ptr<Bundle> result_;
  std::jthread worker_;
};

}  // namespace engine
