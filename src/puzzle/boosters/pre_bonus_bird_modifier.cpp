/*
 * Draws one index when the component starts and sets that sprite on each image still present, so
 * all pictures of one bird match.
 */
#include "puzzle/boosters/pre_bonus_bird_modifier.h"

#include "engine/core/fields.h"
#include "foundation/toolbox/random_generator.h"

void PreBonusBirdModifier::VisitFields(engine::Fields& fields) {
  fields.Value("imgReplace", imgReplace);
  fields.Value("textures", textures);
}

void PreBonusBirdModifier::OnStart() {
  // An empty list has no index to draw.
  if (textures.empty()) return;
  const auto pick = static_cast<size_t>(GlobalRandom().Get().Next(0, static_cast<int32_t>(textures.size())));
  for (engine::Ref<engine::Image>& image : imgReplace)
    if (image) image->SetSprite(textures[pick]);
}
