// The toast layer: a float layer above the dialogs that shows a short text for 1.5 s when anyone sends
// GameEvents.PromptShowText. There is no queue: a new toast replaces the shown one and pushes its close
// time on. Its `effect` node holds the flying reward icons, so they fly above the normal dialogs.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/core/component_base.h"
#include "ui/stack/ui_order.h"

class VCommonPromptLayer : public VComponentBase, public IUIOrderAttachable {
 public:
  static constexpr const char* kResource = "Dialogs/Common_Prompt_Layer";
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kCheckSeconds = 1.51f;

  // Loads the layer at the toast order and keeps it as this engine's prompt layer.
  static VCommonPromptLayer* Load();
  // This engine's prompt layer, none before Load.
  static VCommonPromptLayer* Current();

  void ShowText(const std::string& textId, std::optional<engine::Color> color = std::nullopt);
  void ShowSwitchScene(int type) {}
  int SortingOrder() const override;
  engine::Transform* Effect() const { return effect.Get(); }
  const engine::Text* PromptLabel() const { return promptLabel.Get(); }
  const engine::Image* Background() const { return imgPromotBg.Get(); }

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::Text> promptLabel;
  engine::Ref<engine::Image> imgPromotBg;
  engine::Ref<engine::Transform> effect;
  engine::Color defaultPromptColor{1, 1, 1, 1};
  double promptCloseTime = 0;
};
