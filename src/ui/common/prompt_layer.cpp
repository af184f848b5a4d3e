/*
 * Loads the toast layer, keeps it in the common UI state and shows a text whenever a
 * PromptShowText event arrives. Each toast moves promptCloseTime on and schedules its own check,
 * and only a check that finds that time reached plays the closing animation.
 */
#include "ui/common/prompt_layer.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/service_events.h"
#include "gamedata/texts/localize_label.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/common_ui_state.h"
#include "ui/stack/ui_manager.h"

// A missing manager, resource or component gives null, and that null also replaces the layer kept
// before.
VCommonPromptLayer* VCommonPromptLayer::Load() {
  VUIManager* ui = VUIManager::Instance();
  engine::GameObject* object = ui ? ui->LoadFloatLayer(kResource, VUIManager::FLOAT_ORDER_PROMPT_TOP) : nullptr;
  VCommonPromptLayer* layer = object ? object->GetComponent<VCommonPromptLayer>() : nullptr;
  CommonUiState::Get().promptLayer = layer;
  return layer;
}

VCommonPromptLayer* VCommonPromptLayer::Current() { return CommonUiState::Get().promptLayer.Get(); }

void VCommonPromptLayer::VisitFields(engine::Fields& fields) {
  fields.Value("promptLabel", promptLabel);
  fields.Value("imgPromotBg", imgPromotBg);
  fields.Value("effect", effect);
  fields.Value("defaultPromptColor", defaultPromptColor);
}

void VCommonPromptLayer::OnCreated() {
  if (imgPromotBg) imgPromotBg->gameObject().SetActive(false);
  engine::Ref<VCommonPromptLayer> self(this);
  GetEventComp()->Listen<GameEvents::PromptShowText>([self](GameEvents::PromptShowText& e) {
    if (VCommonPromptLayer* layer = self.Get()) layer->ShowText(e.text, e.color);
  });
  GetEventComp()->Listen<GameEvents::PromptSwitchScene>([](GameEvents::PromptSwitchScene&) {});
}

// Without a canvas on the layer the order is 0.
int VCommonPromptLayer::SortingOrder() const {
  auto* canvas = GetComponent<engine::Canvas>();
  return canvas ? canvas->SortingOrder() : 0;
}

void VCommonPromptLayer::ShowText(const std::string& textId, std::optional<engine::Color> color) {
  if (engine::Text* label = promptLabel.Get()) VLocalizeLabel::SetText(*label, textId);
  if (imgPromotBg) {
    imgPromotBg->gameObject().SetActive(true);
    // A toast without a colour of its own resets the background to the default, so the last
    // toast's colour does not linger.
    imgPromotBg->SetColor(color.value_or(defaultPromptColor));
  }
  VAudioManager::TryPlaySound("tips");
  PlayAnimation("common_tips_appear");
  // A toast at 10.0 s closes at 11.5 and is checked at about 11.51. If another comes at 11.0, the
  // close time becomes 12.5, so the first check does nothing and the second, at about 12.51,
  // closes it. The check delay must stay longer than the show time, or a lone toast could be
  // checked too early and stay up.
  promptCloseTime = engine::Time::GameTime() + kShowSeconds;
  engine::Ref<VCommonPromptLayer> self(this);
  ComponentUtilExt::Delay(this, kCheckSeconds, [self] {
    VCommonPromptLayer* layer = self.Get();
    if (layer && engine::Time::GameTime() >= layer->promptCloseTime) layer->PlayAnimation("common_tips_disappear");
  });
}
