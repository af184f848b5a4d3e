// Closes the dialog it sits in when its button is tapped: the close button of the placeholder panels.
#pragma once

#include "engine/core/component.h"

class DialogCloseButton : public engine::Component {
 public:
  void OnStart() override;
};
