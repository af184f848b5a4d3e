#include "engine/video/video_clip.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

// A video clip's description, then every picture lookup a player of the clip makes.
void FeedVideoClip(std::span<const uint8_t> input) {
  WriteBytes(ResourcesDir() / "Videos" / "fuzz.json", AsText(input));
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  std::shared_ptr<engine::VideoClip> clip = engine::VideoClip::Load("Videos/fuzz");
  if (!clip) return;
  long frames = clip->FrameCount();
  for (long frame : {0L, 1L, frames / 2, frames - 1, frames}) clip->Picture(frame);
}

}  // namespace fuzz
