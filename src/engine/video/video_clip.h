// Video clips: a resource with a length, a frame rate and its frames, an image sequence in a folder
// ("Videos/video" finds Videos/video.json: {"length": 6.0, "frameRate": 25, "frames": "Videos/video_frames"};
// the folder's images in name order are the frames). The length is exact: what waits on a video's end
// waits on it.
#pragma once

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
  std::vector<std::shared_ptr<Texture>> frames;

  // Frames the clip's length spans at its rate (at least one).
  long FrameCount() const;
  // The picture shown at `frame`, or null when the clip has no pictures.
  std::shared_ptr<Texture> Picture(long frame) const;
  // Null with an error log when missing or malformed.
  static std::shared_ptr<VideoClip> Load(std::string_view path);
};

}  // namespace engine
