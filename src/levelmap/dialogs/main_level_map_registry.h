// Start-up of the map screen's dialogs: their scene-file component types and their resource names.
#pragma once

// Registers the component types and the dialog names of this run; after the interface framework's
// own registration.
void InitLevelMapDialogs();
