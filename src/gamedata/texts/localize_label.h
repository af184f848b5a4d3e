// VLocalizeLabel: puts a translated text id, with at most one kind of parameter, on the object's text
// and renews it at every change of language. The static setters add the label when it is missing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "foundation/core/component_base.h"

class VLocalizationManager;

class VLocalizeLabel : public VComponentBase {
 public:
  enum class ParamType { NONE = 0, INT = 1, FLOAT = 2, STRING = 3, OBJECTS = 4 };

  // Setters on the label of `component`'s object (added when missing); each shows the text at once.
  static VLocalizeLabel* GetOrCreate(engine::Component& component);
  static VLocalizeLabel* SetText(engine::Component& component, const std::string& id);
  static VLocalizeLabel* SetText(engine::Component& component, const std::string& id, int value);
  static VLocalizeLabel* SetText(engine::Component& component, const std::string& id, float value);
  static VLocalizeLabel* SetText(engine::Component& component, const std::string& id, const std::string& value);
  static VLocalizeLabel* SetTextFormats(engine::Component& component, const std::string& id,
                                        std::vector<std::string> values);

  void UpdateText();
  void VisitFields(engine::Fields& fields) override;

  std::string orgText;
  ParamType paramType = ParamType::NONE;
  int intParam = 0;
  float floatParam = 0;
  std::string stringParam;
  std::vector<std::string> objectsParam;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  static VLocalizeLabel* Apply(engine::Component& component, const std::string& id, ParamType type,
                               const std::function<void(VLocalizeLabel&)>& setParam);

  engine::Ref<engine::Text> text_;
  engine::Ref<VLocalizationManager> manager_;
  int token_ = 0;
};
