// Text ids shown on widget labels: through the localisation label, so the text follows a change of
// language; with numbered arguments, each argument is written in its default form.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "foundation/toolbox/format.h"
#include "gamedata/texts/localize_label.h"

namespace widgets {

inline void SetLocalizedText(engine::Text& label, std::string_view tid) {
  VLocalizeLabel::SetText(label, std::string(tid));
}

template <class... Args>
void SetLocalizedTextFormats(engine::Text& label, std::string_view tid, const Args&... args) {
  VLocalizeLabel::SetTextFormats(label, std::string(tid), std::vector<std::string>{FormatArg(args).Write()...});
}

// A text that is no id: the label stops renewing an id it showed before.
inline void SetPlainText(engine::Text& label, std::string text) {
  if (auto* localized = label.GetComponent<VLocalizeLabel>()) localized->orgText.clear();
  label.SetText(std::move(text));
}

}  // namespace widgets
