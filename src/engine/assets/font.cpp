/*
 * Finds font files by name and turns text into cached textures with SDL_ttf. Fonts resolves a name
 * through the resource folder, then through the aliases in fonts.json, then falls back to the
 * default font, and remembers the answer. A Font opens its file once per size through FaceAt,
 * which the measuring and rendering methods share. RenderRun keeps finished runs in runs_, with
 * lru_ holding their keys from newest to oldest use; the two must change together, because each
 * run stores its position in the list.
 */
#include "engine/assets/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/assets/resources.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {
namespace {

// Rasterised runs kept before the least recently used are dropped (pixels, about 64 MB).
constexpr size_t kRunCachePixels = 16u << 20;

// The static initializer runs once, so a failed start is logged once and later calls just return
// false.
bool EnsureTtf() {
  static bool ready = [] {
    if (TTF_Init() != 0) {
      Log::Error(std::string("[Fonts] cannot start the font library: ") + TTF_GetError());
      return false;
    }
    return true;
  }();
  return ready;
}

// Searched in this order; the first folder that has the file wins.
const char* const kSystemFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype",
                                       "/usr/share/fonts"};

constexpr size_t kMaxMapBytes = 64 * 1024;

// The error_code form makes a missing or unreachable path false instead of throwing.
bool IsRegularFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, std::string name) {
  if (!EnsureTtf()) return nullptr;
  // Size 16 serves to prove that the file opens as a font. The face is kept as the size 16 entry,
  // so it is not opened twice.
  TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16);
  if (!probe) {
    Log::Error("[Fonts] cannot open " + file.string() + ": " + TTF_GetError());
    return nullptr;
  }
  auto font = std::shared_ptr<Font>(new Font());
  font->name_ = std::move(name);
  font->file_ = file;
  font->faces_[16] = probe;
  return font;
}

Font::~Font() {
  for (auto& [size, face] : faces_) TTF_CloseFont(static_cast<TTF_Font*>(face));
}

void* Font::FaceAt(int size) {
  // Sizes below 1 share the face for size 1.
  size = std::max(size, 1);
  if (auto it = faces_.find(size); it != faces_.end()) return it->second;
  TTF_Font* face = TTF_OpenFont(file_.string().c_str(), size);
  if (!face) Log::Error("[Fonts] cannot open " + name_ + " at size " + std::to_string(size));
  // A failure is stored as null too, so a bad size is logged once and not retried. Callers must
  // test for null.
  faces_[size] = face;
  return face;
}

int Font::MeasureWidth(std::string_view utf8, int size) {
  auto* face = static_cast<TTF_Font*>(FaceAt(size));
  if (!face || utf8.empty()) return 0;
  int w = 0, h = 0;
  // A string_view need not end in a zero byte, which the C function needs, hence the copy.
  std::string text(utf8);
  if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::LineHeight(int size) {
  auto* face = static_cast<TTF_Font*>(FaceAt(size));
  // Without a face the asked size stands in, so layout still gets a plausible height.
  return face ? TTF_FontLineSkip(face) : size;
}

int Font::Ascent(int size) {
  auto* face = static_cast<TTF_Font*>(FaceAt(size));
  return face ? TTF_FontAscent(face) : size;
}

std::shared_ptr<Texture> Font::RenderRun(std::string_view utf8, int size) {
  // The separator keeps keys apart: size 1 with "23" and size 12 with "3" would otherwise both be
  // "123".
  std::string key = std::to_string(size) + '\x1f' + std::string(utf8);
  if (auto it = runs_.find(key); it != runs_.end()) {
    // splice moves the node without invalidating the iterator stored in the run.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.texture;
  }
  auto* face = static_cast<TTF_Font*>(FaceAt(size));
  if (!face || utf8.empty()) return nullptr;
  std::string text(utf8);
  // Always white, and the key holds no colour, so one cached run serves a text at a given size.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
  // Copied row by row because a surface row can be padded: the pitch may be larger than width
  // times 4, while the texture's pixels are packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  texture->name = "text:" + text.substr(0, 24);
  SDL_FreeSurface(rgba);
  ++rasterised_;

  // Pushed first, so that begin() on the next line is this run's own node.
  lru_.push_front(key);
  runs_[key] = {texture, lru_.begin()};
  cachedPixels_ += texture->Pixels().size();
  // At 16,000,000 cached pixels, a new run of 1,000,000 passes the limit of 16,777,216, and the
  // oldest runs go until the sum fits. The size test spares the newest run even if it exceeds the
  // limit alone. An evicted texture lives on while someone else holds it.
  while (cachedPixels_ > kRunCachePixels && lru_.size() > 1) {
    auto last = runs_.find(lru_.back());
    cachedPixels_ -= last->second.texture->Pixels().size();
    runs_.erase(last);
    lru_.pop_back();
  }
  return texture;
}

Fonts::Fonts(Engine& engine) : engine_(engine) {
  std::filesystem::path map = engine_.GetResources().Root() / "Fonts" / "fonts.json";
  fileio::ReadResult read = fileio::ReadRegularFile(map, kMaxMapBytes);
  // Having no map is normal and not logged; an unreadable, oversized or malformed one is.
  if (read.status == fileio::ReadResult::Status::Missing) return;
  std::string error = read.error;
  std::optional<Json> aliases = read ? ParseJson(read.text, &error) : std::nullopt;
  if (aliases && aliases->is_object()) aliases_ = std::move(*aliases);
  else Log::Error("[Fonts] " + map.string() + " is not a JSON object" + (aliases ? "" : ": " + error));
}

std::shared_ptr<Font> Fonts::OpenMapped(std::string_view name) {
  const std::filesystem::path root = engine_.GetResources().Root();
  // A file named after the font comes before any alias, .ttf before .otf. The first one found
  // decides: if it fails to open, the aliases are not tried.
  if (Resources::IsSafeRelativePath(name)) {
    for (const char* ext : {".ttf", ".otf"}) {
      std::filesystem::path file = root / (std::string(name) + ext);
      if (IsRegularFile(file)) return Font::Open(file, std::string(name));
    }
  }
  auto alias = aliases_.find(std::string(name));
  if (alias == aliases_.end() || !alias->is_string()) return nullptr;
  std::string fileName = alias->get<std::string>();
  // The alias value is joined to folders below, so it must pass the same path test as the name.
  if (!Resources::IsSafeRelativePath(fileName)) return nullptr;
  // The app's own Fonts folder comes first, so a shipped file wins over an installed one of the
  // same name.
  std::vector<std::filesystem::path> dirs = {root / "Fonts"};
  for (const char* d : kSystemFontDirs) dirs.emplace_back(d);
  for (const auto& dir : dirs)
    if (IsRegularFile(dir / fileName)) return Font::Open(dir / fileName, std::string(name));
  Log::Error("[Fonts] font file " + fileName + " for " + std::string(name) + " is not installed");
  return nullptr;
}

std::shared_ptr<Font> Fonts::Load(std::string_view name) {
  if (name.empty()) return Default();
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
  std::shared_ptr<Font> font = OpenMapped(name);
  if (!font && name != kDefaultName) {
    Log::Warning("[Fonts] unknown font " + std::string(name) + ", using the default");
    font = Default();
  }
  // Stored under the asked name even when the default stands in, so the search and the warning
  // happen once per name.
  fonts_.emplace(std::string(name), font);
  return font;
}

std::shared_ptr<Font> Fonts::Default() {
  if (auto it = fonts_.find(kDefaultName); it != fonts_.end()) return it->second;
  std::shared_ptr<Font> font = OpenMapped(kDefaultName);
  if (!font) {
    for (const char* dir : kSystemFontDirs) {
      std::filesystem::path file = std::filesystem::path(dir) / "DejaVuSans.ttf";
      if (IsRegularFile(file)) {
        font = Font::Open(file, kDefaultName);
        break;
      }
    }
  }
  if (!font) Log::Error("[Fonts] no default font: install fonts-dejavu-core");
  // Null is stored as well, so a failed search is neither repeated nor logged again.
  fonts_.emplace(kDefaultName, font);
  return font;
}

}  // namespace engine
