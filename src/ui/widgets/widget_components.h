// Registers the widgets under their class names, so scene files (dialogs, chapter maps) can carry them
// with their scene fields.
#pragma once

void RegisterWidgetComponents();
