/*
 * Shows a translated id on a text component. The static setters store id, parameter kind and value
 * on the label and refresh it at once; the language signal calls the same UpdateText later, which
 * translates again from the stored values. Those fields therefore have to stay valid for the
 * label's whole life, not just for one call.
 */
#include "gamedata/texts/localize_label.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "gamedata/texts/localization_manager.h"

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For two spaces, "TID_OK" and a line break, first is 2 and the last kept position 7, so 7 - 2 +
  // 1 = 6 characters remain.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Only the id is exposed as a field; the parameter kind stays NONE until a setter changes it.
void VLocalizeLabel::VisitFields(engine::Fields& fields) { fields.Value("orgText", orgText); }

void VLocalizeLabel::OnCreated() {
  text_ = gameObject().GetComponent<engine::Text>();
  // Set before the UpdateText below, which does nothing without a manager.
  manager_ = VLocalizationManager::Instance();
  if (manager_) token_ = manager_->LanguangeChangeEvent.Subscribe([this](const std::string&) { UpdateText(); });
  UpdateText();
}

// A label read from a scene file gets its id after creation; it shows it here.
void VLocalizeLabel::OnStart() {
  // Stray blanks would defeat the "TID" prefix test or the row lookup. Ids given through the
  // setters are not trimmed at that moment.
  if (!orgText.empty()) orgText = Trimmed(orgText);
  UpdateText();
}

void VLocalizeLabel::OnDestroyed() {
  if (manager_) manager_->LanguangeChangeEvent.Unsubscribe(token_);
  VComponentBase::OnDestroyed();
}

void VLocalizeLabel::UpdateText() {
  // Tried again at each refresh, so a text component added after the label is still found.
  if (!text_) text_ = gameObject().GetComponent<engine::Text>();
  // Leaves the text on screen as it is, so an empty id does not clear it.
  if (!text_ || orgText.empty() || !manager_) return;
  std::string shown;
  switch (paramType) {
    case ParamType::NONE:
      shown = manager_->Translate(orgText);
      break;
    case ParamType::INT:
      // Uses the one-argument form, which fills {0} and logs a format fault as a warning; the list
      // form below logs an error.
      shown = manager_->Translate(orgText, intParam);
      break;
    case ParamType::FLOAT:
      shown = manager_->Translate(orgText, floatParam);
      break;
    case ParamType::STRING:
      shown = manager_->Translate(orgText, stringParam);
      break;
    case ParamType::OBJECTS: {
      // A named vector, because the span only points into it and it must outlive the Translate
      // call.
      std::vector<FormatArg> args(objectsParam.begin(), objectsParam.end());
      shown = manager_->Translate(orgText, std::span<const FormatArg>(args));
      break;
    }
  }
  text_->SetText(std::move(shown));
}

VLocalizeLabel* VLocalizeLabel::GetOrCreate(engine::Component& component) {
  VLocalizeLabel* label = component.gameObject().GetComponent<VLocalizeLabel>();
  return label ? label : component.gameObject().AddComponent<VLocalizeLabel>();
}

// All fields are set before the refresh, so an old parameter never appears with a new id. Values
// of other kinds from earlier calls stay stored but go unread, since paramType selects one.
VLocalizeLabel* VLocalizeLabel::Apply(engine::Component& component, const std::string& id, ParamType type,
                                      const std::function<void(VLocalizeLabel&)>& setParam) {
  VLocalizeLabel* label = GetOrCreate(component);
  label->orgText = id;
  label->paramType = type;
  if (setParam) setParam(*label);
  label->UpdateText();
  return label;
}

VLocalizeLabel* VLocalizeLabel::SetText(engine::Component& component, const std::string& id) {
  return Apply(component, id, ParamType::NONE, nullptr);
}

VLocalizeLabel* VLocalizeLabel::SetText(engine::Component& component, const std::string& id, int value) {
  return Apply(component, id, ParamType::INT, [value](VLocalizeLabel& l) { l.intParam = value; });
}

VLocalizeLabel* VLocalizeLabel::SetText(engine::Component& component, const std::string& id, float value) {
  return Apply(component, id, ParamType::FLOAT, [value](VLocalizeLabel& l) { l.floatParam = value; });
}

VLocalizeLabel* VLocalizeLabel::SetText(engine::Component& component, const std::string& id, const std::string& value) {
  // Capturing by reference is fine because Apply runs the lambda before it returns and does not
  // keep it.
  return Apply(component, id, ParamType::STRING, [&value](VLocalizeLabel& l) { l.stringParam = value; });
}

VLocalizeLabel* VLocalizeLabel::SetTextFormats(engine::Component& component, const std::string& id,
                                               std::vector<std::string> values) {
  // Moves the list out of `values`, which works because Apply calls the lambda just once.
  return Apply(component, id, ParamType::OBJECTS, [&values](VLocalizeLabel& l) { l.objectsParam = std::move(values); });
}
