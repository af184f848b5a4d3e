/*
 * Fills one dialog layout for three kinds of content and answers its buttons. Fields and button
 * handlers are tied to their names as text, on top of those of the base dialog. Init, called once
 * the dialog has been pushed, picks the texts and shows or hides the button group. References are
 * checked before use, so a layout without one of the parts still gets the others.
 */
#include "platform/main_privacy_policy.h"

#include "engine/core/fields.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/texts/localize_label.h"

void VMainPrivacyPolicy::VisitFields(engine::Fields& fields) {
  VGameDialogBase::VisitFields(fields);
  fields.Value("titleText", titleText);
  fields.Value("contentText", contentText);
  fields.Value("buttons", buttons);
  fields.Value("scrollBar", scrollBar);
}

void VMainPrivacyPolicy::ButtonHandlers(ButtonHandlerTable& table) {
  VGameDialogBase::ButtonHandlers(table);
  table.Add("OnPrivacyPolicy", [this] { OnPrivacyPolicy(); });
  table.Add("OnTermsAndService", [this] { OnTermsAndService(); });
  table.Add("OnContinue", [this] { OnContinue(); });
}

void VMainPrivacyPolicy::Init(ContentType type) {
  // Null means the label is left alone. HELP sets only the title, and a value outside the three
  // types would change neither label.
  const char* title = nullptr;
  const char* content = nullptr;
  switch (type) {
    case ContentType::TERMS_OF_PRIVACY:
      if (engine::GameObject* b = buttons.Get()) b->SetActive(false);
      title = "TID_CODE_TERMS_OF_PRIVACY";
      content = "TID_CODE_TERMS_OF_PRIVACY_DESC";
      break;
    case ContentType::PRIVACY_POLICY:
      if (engine::GameObject* b = buttons.Get()) b->SetActive(false);
      title = "TID_UI_PRIVACY_POLICY";
      content = "TID_UI_PRIVACY";
      break;
    case ContentType::HELP:
      if (engine::GameObject* b = buttons.Get()) b->SetActive(true);
      title = "TID_CODE_HELP";  // the content stays as it was
      break;
  }
  if (engine::Text* t = titleText.Get(); t && title) VLocalizeLabel::SetText(*t, title);
  if (engine::Text* t = contentText.Get(); t && content) VLocalizeLabel::SetText(*t, content);
  if (engine::Slider* bar = scrollBar.Get()) bar->SetValue(1);
}

void VMainPrivacyPolicy::OnPrivacyPolicy() {
  // Without a configured address the press does nothing; the dialog stays open either way.
  if (std::optional<std::string> url = ProjectConfig::PrivacyPolicyUrl()) Ports::Platform().OpenUrl(*url);
}

void VMainPrivacyPolicy::OnTermsAndService() {
  if (std::optional<std::string> url = ProjectConfig::TermsOfUsUrl()) Ports::Platform().OpenUrl(*url);
}
