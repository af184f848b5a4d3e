#include "engine/video/video_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {

long VideoClip::FrameCount() const {
  return std::max(1L, static_cast<long>(std::ceil(length * frameRate - 1e-4)));
}

std::shared_ptr<Texture> VideoClip::Picture(long frame) const {
  if (frames.empty()) return nullptr;
  // The pictures spread evenly over the clip's frames (an image sequence may be sparser than the rate).
  long index = frame * static_cast<long>(frames.size()) / FrameCount();
  return frames[static_cast<size_t>(std::clamp(index, 0L, static_cast<long>(frames.size()) - 1))];
}

std::shared_ptr<VideoClip> VideoClip::Load(std::string_view path) {
  Resources& resources = Engine::Current().GetResources();
  std::optional<std::string> text = resources.LoadText(path);
  Json j = text ? Json::parse(*text, nullptr, false) : Json();
  if (!j.is_object() || !j.contains("length") || !j["length"].is_number()) {
    Log::Error("[Video] clip not found or without a length: " + std::string(path));
    return nullptr;
  }
  auto clip = std::make_shared<VideoClip>();
  clip->name = std::string(path.substr(path.rfind('/') + 1));
  clip->length = std::max(0.f, j["length"].get<float>());
  if (j.contains("frameRate") && j["frameRate"].is_number()) clip->frameRate = std::max(1.f, j["frameRate"].get<float>());
  if (j.contains("frames") && j["frames"].is_string()) {
    std::string folder = j["frames"].get<std::string>();
    std::filesystem::path dir = resources.Root() / folder;
    if (!Resources::IsSafeRelativePath(folder) || !std::filesystem::is_directory(dir)) {
      Log::Error("[Video] frames folder not found: " + folder);
    } else {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files)
        if (auto texture = Texture::Load(f)) clip->frames.push_back(std::move(texture));
    }
  }
  return clip;
}

}  // namespace engine
