// Start-up of the interface framework: its scene-file component types, then every dialog declaration.
#pragma once

namespace ui {
// Registers the component types of the UI root and the dialog resources (once per program) and the
// dialog names of this run (UINames, the pop-up map) and the remote configuration's update boxes.
void InitUiFramework();
}  // namespace ui
