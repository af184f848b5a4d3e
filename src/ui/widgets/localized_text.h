// Text ids shown on labels: the translated text, or the text with its numbered arguments. Widgets
// show ids only through these two, so the localisation label can take them over in one place.
#pragma once

#include <string_view>

#include "engine/ui/text.h"
#include "foundation/toolbox/game_utils.h"

namespace widgets {

inline void SetLocalizedText(engine::Text& label, std::string_view tid) {
  label.SetText(GameUtils::Localization(tid));
}

template <class... Args>
void SetLocalizedTextFormats(engine::Text& label, std::string_view tid, const Args&... args) {
  label.SetText(GameUtils::Localization(tid, args...));
}

}  // namespace widgets
