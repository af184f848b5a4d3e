#include <string>

#include "engine/assets/font.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

// "Fonts/fonts.json" maps font names to installed files; the names asked for are the input's own keys
// too, whatever they are.
void FeedFontMap(std::span<const uint8_t> input) {
  WriteBytes(ResourcesDir() / "Fonts" / "fonts.json", AsText(input));
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  engine::Fonts& fonts = engine::Fonts::Get();
  fonts.Load("Fonts/NunitoSans-Bold");
  std::string_view text = AsText(input);
  fonts.Load(text.substr(0, text.find('"')));
  if (size_t quote = text.find('"'); quote != std::string_view::npos) {
    std::string_view rest = text.substr(quote + 1);
    fonts.Load(rest.substr(0, rest.find('"')));
  }
}

}  // namespace fuzz
