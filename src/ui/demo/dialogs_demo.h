// The dialogs demo: the UI root with two stacked dialogs and a message box on the overlay stack.
// Escape goes to the stack's back key; once nothing is left open it ends the program.
#pragma once

namespace ui {
// False when the UI root cannot be built.
bool StartDialogsDemo();
}  // namespace ui
