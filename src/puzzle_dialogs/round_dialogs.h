// Registers the dialogs around a level (pre-level, level clear, background, extra words, dictionary):
// their scene-file components, and their names in the dialog registry. Call after
// ui::InitUiFramework.
#pragma once

void InitRoundDialogs();
