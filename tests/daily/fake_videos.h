// A rewarded-video source for tests: one key has a video, with a given number of watches left today.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gamedata/video_mgr.h"

class FakeRewardedVideos final : public IRewardedVideos {
 public:
  explicit FakeRewardedVideos(std::string key = "ratio3", int remaining = 3)
      : key_(std::move(key)), remaining_(remaining) {}
  bool RvEnabled(std::string_view key) override { return key == key_; }
  double GetVideoInfo(std::string_view, int& remaining) override {
    remaining = remaining_;
    return 0;
  }

 private:
  std::string key_;
  int remaining_;
};
