// Fonts: a TrueType file opened at the pixel sizes text asks for, measuring and rasterising runs of
// UTF-8 text. Measuring works headless (no window or renderer needed), because game logic branches on
// text size. Rasterised runs are cached, so unchanged text costs no new rasterisation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"

namespace engine {

class Font {
 public:
  // Null with an error log when the file cannot be opened as a font.
  static std::shared_ptr<Font> Open(const std::filesystem::path& file, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }

  // Metrics, in pixels at `size`.
  int MeasureWidth(std::string_view utf8, int size);
  int LineHeight(int size);
  int Ascent(int size);

  // Glyph runs: white text on transparent, coloured by the renderer. Cached by (size, text).
  std::shared_ptr<Texture> RenderRun(std::string_view utf8, int size);
  // Runs rasterised since the font was opened; a cache hit adds nothing.
  int64_t RasterisedRunCount() const { return rasterised_; }

 private:
  Font() = default;
  void* FaceAt(int size);  // TTF_Font*

  std::string name_;
  std::filesystem::path file_;
  std::map<int, void*> faces_;
  struct CachedRun {
    std::shared_ptr<Texture> texture;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, CachedRun> runs_;
  std::list<std::string> lru_;  // most recent first
  size_t cachedPixels_ = 0;
  int64_t rasterised_ = 0;
};

// Font resources by name ("Fonts/NunitoSans-Bold"). A name is looked up as a .ttf/.otf under the
// resources folder, then through "Fonts/fonts.json" ({"name": "file"}), whose files are searched in
// the resources' Fonts folder and the system's font folders. Unknown names fall back to the default.
class Fonts final : public EngineService {
 public:
  explicit Fonts(Engine& engine);
  static Fonts& Get() { return Engine::Current().GetService<Fonts>(); }

  std::shared_ptr<Font> Load(std::string_view name);
  std::shared_ptr<Font> Default();
  static constexpr const char* kDefaultName = "Fonts/Default";

 private:
  std::shared_ptr<Font> OpenMapped(std::string_view name);

  Engine& engine_;
  Json aliases_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
};

}  // namespace engine
