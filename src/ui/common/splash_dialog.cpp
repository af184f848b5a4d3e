/*
 * Puts the splash prefab under the UI root canvas and reports back once its display time has
 * passed. Load returns the dialog and the caller then sets onFinish; OnStart starts the timer that
 * calls it.
 */
#include "ui/common/splash_dialog.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "foundation/core/component_util_ext.h"
#include "ui/stack/ui_manager.h"

VMainSplashDialog* VMainSplashDialog::Load() {
  engine::Resources& resources = engine::Engine::Current().GetResources();
  VUIManager* ui = VUIManager::Instance();
  engine::Canvas* root = ui ? ui->rootCanvas() : nullptr;
  if (!root || !resources.HasPrefab(kResource)) {
    engine::Log::Warning(std::string("Load ") + kResource + " failed");
    return nullptr;
  }
  engine::GameObject* object = resources.Instantiate(kResource, &root->gameObject());
  if (!object) return nullptr;
  object->SetActive(true);
  return object->GetComponent<VMainSplashDialog>();
}

void VMainSplashDialog::VisitFields(engine::Fields& fields) { fields.Value("logo", logo); }

void VMainSplashDialog::OnStart() {
  if (logo) logo->SetColor({1, 1, 1, 1});
  engine::Ref<VMainSplashDialog> self(this);
  // The callback is read when the delay ends, so it may be set any time before that. With none set
  // the splash simply stays up, since nothing here removes it.
  ComponentUtilExt::Delay(this, kShowSeconds, [self] {
    VMainSplashDialog* splash = self.Get();
    if (splash && splash->onFinish) splash->onFinish(&splash->gameObject());
  });
}
