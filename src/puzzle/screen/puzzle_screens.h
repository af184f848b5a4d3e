// Registration of the level screens' scene components and dialog names; called once after the
// interface framework's (ui::InitUiFramework), before the first screen loads.
#pragma once

namespace puzzle {

void InitPuzzleScreens();

}  // namespace puzzle
