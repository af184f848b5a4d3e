/*
 * Keeps pictures in step with the current language. The two image components subscribe to the
 * localization manager's change signal, keep the token to unsubscribe on destruction, and also
 * apply the language once themselves, since the signal tells only of later changes. The language
 * button listens to the settings property on the event bus instead. Registration at the end ties
 * the component classes to their names.
 */
#include "gamedata/texts/localization_images.h"

#include <algorithm>
#include <cctype>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localization_manager.h"
#include "gamedata/texts/localize_label.h"

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string FirstTwoUpper(const std::string& name) {
  // A name shorter than two characters is taken whole, and an empty one gives an empty string;
  // "en_title" gives "EN".
  std::string two = name.substr(0, 2);
  std::transform(two.begin(), two.end(), two.begin(), [](unsigned char c) { return std::toupper(c); });
  return two;
}

}  // namespace

void VLocalizationImage::VisitFields(engine::Fields& fields) { fields.Value("orgImagePath", orgImagePath); }

void VLocalizationImage::OnCreated() {
  manager_ = VLocalizationManager::Instance();
  // The callback captures this, so the token must be released in OnDestroyed.
  if (manager_) token_ = manager_->LanguangeChangeEvent.Subscribe([this](const std::string& lang) { Apply(lang); });
  if (manager_) Apply(manager_->CurrentLang());
}

// Applies again for a path that was filled in after OnCreated, when the first Apply found it empty
// and did nothing.
void VLocalizationImage::OnStart() {
  if (manager_) Apply(manager_->CurrentLang());
}

void VLocalizationImage::OnDestroyed() {
  if (manager_) manager_->LanguangeChangeEvent.Unsubscribe(token_);
  VComponentBase::OnDestroyed();
}

// Replaces the base path, not the localized one; Apply derives the latter afresh at each change,
// so language folders do not pile up.
void VLocalizationImage::SetImagePath(const std::string& path) {
  orgImagePath = path;
  if (manager_) Apply(manager_->CurrentLang());
}

// With "ui/title" and "EN", dir is "ui", file is "title" and the sprite path becomes
// "ui/en/title". An empty path or an object without an Image is left alone.
void VLocalizationImage::Apply(const std::string& lang) {
  if (orgImagePath.empty()) return;
  const size_t slash = orgImagePath.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : orgImagePath.substr(0, slash);
  const std::string file = slash == std::string::npos ? orgImagePath : orgImagePath.substr(slash + 1);
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) return;
  image->SetSprite(dir + "/" + Lower(lang) + "/" + file);
  // Comes after SetSprite so that the size is taken from the new picture.
  image->SetNativeSize();
}

VLocalizationImage* VLocalizationImage::GetOrCreate(engine::Component& component, const std::string& path) {
  auto* image = component.gameObject().GetComponent<VLocalizationImage>();
  if (!image) image = component.gameObject().AddComponent<VLocalizationImage>();
  // Runs for an existing component too, so a repeated call replaces its path.
  image->SetImagePath(path);
  return image;
}

void VLocalizationImageRoot::OnStart() {
  manager_ = VLocalizationManager::Instance();
  if (manager_) token_ = manager_->LanguangeChangeEvent.Subscribe([this](const std::string& lang) { Apply(lang); });
  // Until the manager has finished Init its current language is only the built-in start value, so
  // the saved or system language is used.
  Apply(VLocalizationManager::IsInited() ? manager_->CurrentLang() : VGameSettings::GetSavedLanguage());
}

void VLocalizationImageRoot::OnDestroyed() {
  if (manager_) manager_->LanguangeChangeEvent.Unsubscribe(token_);
  VComponentBase::OnDestroyed();
}

void VLocalizationImageRoot::Apply(const std::string& lang) {
  engine::GameObject& self = gameObject();
  bool anyMatch = false;
  for (int i = 0; i < self.ChildCount(); ++i) anyMatch = anyMatch || FirstTwoUpper(self.Child(i)->Name()) == lang;
  // Without this exit the loop below would switch off every child when none matches; instead they
  // keep their present state.
  if (!anyMatch) return;
  for (int i = 0; i < self.ChildCount(); ++i) self.Child(i)->SetActive(FirstTwoUpper(self.Child(i)->Name()) == lang);
}

void VLanguageBtn::OnStart() {
  VGameSettings::Instance();  // the property answers at once only once its owner exists
  GetEventComp()->Listen<VSettingEvents::CurrentLanguage>([this](VSettingEvents::CurrentLanguage&) {
    std::string code = gameObject().Name();
    // Each search restarts at the front, so an "On" formed by joining the remains of an erase is
    // removed as well.
    for (size_t at = code.find("On"); at != std::string::npos; at = code.find("On")) code.erase(at, 2);
    VGameSettings* settings = VGameSettings::Instance();
    auto* image = gameObject().GetComponent<engine::Image>();
    if (image && settings) image->SetEnabled(settings->currentLanguage() == code);
  });
}

void RegisterLocalizationComponents() {
  engine::ComponentRegistry::Register<VLocalizeLabel>("VLocalizeLabel");
  engine::ComponentRegistry::Register<VLocalizationImage>("VLocalizationImage");
  engine::ComponentRegistry::Register<VLocalizationImageRoot>("VLocalizationImageRoot");
  engine::ComponentRegistry::Register<VLanguageBtn>("VLanguageBtn");
}
