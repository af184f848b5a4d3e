// The free-hint video button's tip on both level screens around the tutorial's free-hint step: the tip
// goes while the step's guide is set up and comes back with its idle loop once the step is over.
#pragma once

namespace engine {
class Button;
class Component;
}  // namespace engine

// Both act only while the button is shown.
void HideFreeHintTips(engine::Button* button);
// The idle loop starts on `host`, so it ends with the screen.
void ShowFreeHintTips(engine::Button* button, engine::Component* host);
