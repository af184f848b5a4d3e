// Video clips: a resource with a length, a frame rate and its frames, an image sequence in a folder
// ("Videos/video" finds Videos/video.json: {"length": 6.0, "frameRate": 25, "frames": "Videos/video_frames"};
// the folder's images in name order are the frames). The length is exact: what waits on a video's end
// waits on it. Pictures are decoded as they are shown, one at a time: loading a clip reads only its
// folder's listing, so a long clip neither holds up the frame that prepares it nor holds all its pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

struct VideoClip {
  std::string name;
  float length = 0;
  float frameRate = 25;
  std::vector<std::filesystem::path> pictureFiles;

  // Frames the clip's length spans at its rate (at least one).
  long FrameCount() const;
  // The picture shown at `frame`, or null when the clip has no pictures or that one cannot be decoded.
  // The latest picture stays decoded, so asking again for the same one in later frames costs nothing.
  std::shared_ptr<Texture> Picture(long frame) const;
  std::shared_ptr<Texture> LoadPicture(size_t index) const;
  // Null with an error log when missing or malformed.
  static std::shared_ptr<VideoClip> Load(std::string_view path);

 private:
  mutable size_t shownIndex_ = 0;
  mutable std::shared_ptr<Texture> shown_;
};

}  // namespace engine
