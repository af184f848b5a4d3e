#include "engine/core/json_parse.h"
#include "foundation/persist/json_text.h"
#include "foundation/toolbox/game_utils.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

// The strict reader and GameUtils::TryParse agree, and what the writer prints reads back to the same tree.
void FeedJsonText(std::span<const uint8_t> input) {
  std::string_view text = AsText(input);
  std::optional<engine::Json> tree = engine::ParseJson(text);
  if (tree.has_value() != GameUtils::TryParse(text).has_value()) std::abort();
  if (!tree) return;
  std::optional<engine::Json> again = engine::ParseJson(JsonText::Print(*tree));
  if (!again || *again != *tree) std::abort();
}

}  // namespace fuzz
