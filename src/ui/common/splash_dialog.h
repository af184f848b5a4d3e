// The splash: the first thing shown at start-up, outside the dialog stack. After 1 s it hands its
// object to the runtime, which destroys it once the loading dialog is up.
#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "foundation/core/component_base.h"

class VMainSplashDialog : public VComponentBase {
 public:
  static constexpr const char* kResource = "Dialogs/Main_Splash_Dialog";
  static constexpr float kShowSeconds = 1;

  // Creates the splash under the UI root canvas; none when the resource is missing.
  static VMainSplashDialog* Load();

  std::function<void(engine::GameObject*)> onFinish;
  engine::Image* Logo() const { return logo.Get(); }

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;

 private:
  engine::Ref<engine::Image> logo;
};
