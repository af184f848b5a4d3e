/*
 * Reads a clip's JSON description and maps frame numbers to image files. Load gathers the length,
 * the rate and the file list; Picture later decodes what is asked for through the SvgRasters
 * service. FrameCount links the two, as the pictures are spread over the number it returns.
 */
#include "engine/video/video_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/assets/svg_rasters.h"
#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {
namespace {
constexpr double kMaxLengthSeconds = 3600;
constexpr double kMaxFrameRate = 240;

bool IsPictureFile(const std::filesystem::path& file) {
  // The comparison is case-sensitive, so a file ending in .PNG is not taken as a picture.
  const std::string ext = file.extension().string();
  return ext == ".png" || ext == ".svg" || ext == ".jpg";
}
}  // namespace

long VideoClip::FrameCount() const {
  // A part frame counts as a whole one, while the small tolerance absorbs rounding: 6 s at 25
  // gives 150, and a product a hair above 150 does not become 151. The minimum of one keeps
  // Picture from dividing by zero.
  return std::max(1L, static_cast<long>(std::ceil(length * frameRate - 1e-4)));
}

std::shared_ptr<Texture> VideoClip::Picture(long frame) const {
  if (pictureFiles.empty()) return nullptr;
  // The pictures spread evenly over the clip's frames (an image sequence may be sparser than the rate).
  const long count = static_cast<long>(pictureFiles.size());
  // With 50 pictures over 150 frames, frames 0 to 2 show picture 0 and frame 149 shows picture 49.
  // Frames outside the clip get the first or last picture.
  const auto index = static_cast<size_t>(std::clamp(frame * count / FrameCount(), 0L, count - 1));
  // shownIndex_ starts at 0, so the null test is what makes the first request for picture 0 load
  // it.
  if (!shown_ || shownIndex_ != index) {
    shown_ = LoadPicture(index);
    shownIndex_ = index;
  }
  return shown_;
}

std::shared_ptr<Texture> VideoClip::LoadPicture(size_t index) const {
  if (index >= pictureFiles.size()) return nullptr;
  return Engine::Current().GetService<SvgRasters>().Load(pictureFiles[index]);
}

std::shared_ptr<VideoClip> VideoClip::Load(std::string_view path) {
  Resources& resources = Engine::Current().GetResources();
  // A failed read becomes a null value, which the object test below rejects.
  Json j = resources.LoadJson(path).value_or(Json());
  if (!j.is_object() || !j.contains("length") || !j["length"].is_number()) {
    Log::Error("[Video] clip not found or without a length: " + std::string(path));
    return nullptr;
  }
  auto clip = std::make_shared<VideoClip>();
  // Without a slash rfind returns npos, and adding one wraps to 0, so the whole path is the name.
  clip->name = std::string(path.substr(path.rfind('/') + 1));
  // Bounded so that the frame count stays a small whole number.
  clip->length = static_cast<float>(std::clamp(j["length"].get<double>(), 0.0, kMaxLengthSeconds));
  if (j.contains("frameRate") && j["frameRate"].is_number())
    clip->frameRate = static_cast<float>(std::clamp(j["frameRate"].get<double>(), 1.0, kMaxFrameRate));
  if (j.contains("frames") && j["frames"].is_string()) {
    std::string folder = j["frames"].get<std::string>();
    std::filesystem::path dir = resources.Root() / folder;
    std::error_code ec;
    if (!Resources::IsSafeRelativePath(folder) || !std::filesystem::is_directory(dir, ec)) {
      // The clip is still returned, without pictures, so its length can still be played through.
      Log::Error("[Video] frames folder not found: " + folder.substr(0, 120));
    } else {
      for (auto& file : fileio::ListRegularFiles(dir))
        if (IsPictureFile(file)) clip->pictureFiles.push_back(std::move(file));
    }
  }
  return clip;
}

}  // namespace engine
