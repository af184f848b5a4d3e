/*
 * Fills a name-to-colour map from one JSON resource when the service is built, then answers
 * lookups from that map. ParseHex gives nothing for malformed text, so a bad entry is logged and
 * skipped while the others still load. If the resource itself cannot be used, the map stays empty
 * and every lookup takes the fallback colour.
 */
#include "ui/look/palette.h"

#include "engine/assets/resources.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

UiPalette::UiPalette(engine::Engine& engine) {
  std::optional<std::string> text = engine.GetResources().LoadText("UI/palette");
  // With exceptions off, broken text parses to a value that is not an object, so the check below
  // covers a missing resource, bad syntax and a wrong top level alike.
  engine::Json json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
  if (!json.is_object()) {
    engine::Log::Error("[UiPalette] UI/palette is missing or not a JSON object");
    return;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    std::optional<engine::Color> color = it->is_string() ? ParseHex(it->get<std::string>()) : std::nullopt;
    if (color) colors_.emplace(it.key(), *color);
    else engine::Log::Error("[UiPalette] colour " + it.key() + " is not #rrggbb");
  }
}

engine::Color UiPalette::Color(std::string_view name) {
  if (auto it = colors_.find(name); it != colors_.end()) return it->second;
  if (!warned_.contains(name)) {
    warned_.emplace(std::string(name), true);
    engine::Log::Warning("[UiPalette] no colour named " + std::string(name));
  }
  return {1, 0, 1, 1};
}

std::optional<engine::Color> UiPalette::ParseHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 255 for the seven-character form. "#ff8000" runs i = 0, 2, 4 and gives 255,
  // 128, 0; nine characters add i = 6, which overwrites alpha.
  uint8_t parts[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    std::optional<int> hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (!hi || !lo) return std::nullopt;
    parts[i / 2] = static_cast<uint8_t>(*hi * 16 + *lo);
  }
  return engine::Color::FromRgba8(parts[0], parts[1], parts[2], parts[3]);
}
