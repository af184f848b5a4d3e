// Start-up of the daily content's dialogs: their scene-file component types and their resource names.
#pragma once

namespace daily {
// Registers the component types (once per program) and the dialog names of this run; after the
// interface framework's own registration.
void InitDailyDialogs();
}  // namespace daily
