/*
 * Creates a reward drop from a template, fills in its icon and count, and plays its closing burst.
 * Spawn copies and places the object, then calls Init, which draws the count into a texture
 * because the label is a sprite and not a text component. Burst passes the caller's callback on to
 * the clip player.
 */
#include "levelmap/map/deco_reward_drop.h"

#include "engine/assets/font.h"
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"

namespace {
constexpr int kLabelPixels = 64;  // rasterised size; the sprite stands 0.64 units tall
}

void DecoRewardDrop::VisitFields(engine::Fields& fields) {
  fields.Value("icon", icon);
  fields.Value("countLabel", countLabel);
  fields.Value("burstClip", burstClip);
}

DecoRewardDrop* DecoRewardDrop::Spawn(const engine::GameObject* prefab, engine::GameObject* parent,
                                      engine::Vector3 position, const std::string& res, int count) {
  if (!prefab) {
    engine::Log::Error("[DecoRewardDrop] the map has no decoration reward template");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*prefab, parent);
  copy->transform().SetPosition(position);
  copy->SetActive(true);
  DecoRewardDrop* drop = copy->GetComponent<DecoRewardDrop>();
  // A component added here has no icon or label assigned, so Init then does no more than store the
  // count text.
  if (!drop) drop = copy->AddComponent<DecoRewardDrop>();
  drop->Init(res, count);
  return drop;
}

void DecoRewardDrop::Init(const std::string& res, int count) {
  if (engine::SpriteRenderer* i = icon.Get(); i && !res.empty()) i->SetSprite(engine::Sprites::Get().Load(res));
  countText_ = "\u00d7" + std::to_string(count);
  engine::SpriteRenderer* label = countLabel.Get();
  if (!label) return;
  std::shared_ptr<engine::Font> font = engine::Fonts::Get().Default();
  std::shared_ptr<engine::Texture> run = font ? font->RenderRun(countText_, kLabelPixels) : nullptr;
  // A count of 3 reads "×3". Without a font or a rendered run the sprite is cleared, so the
  // template's own label does not show a wrong count.
  label->SetSprite(run ? engine::Sprite::FromTexture(run, "deco_reward_count") : nullptr);
}

void DecoRewardDrop::Burst(std::function<void()> then) {
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), burstClip, std::move(then));
}
