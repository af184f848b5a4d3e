// The first screens and shared overlays on their own, for a person to look at: splash, loading,
// title, settings, message and toast. Texts come from the English column of the string table.
#pragma once

#include <string_view>

namespace ui {
// Loads the string table and shows its English column wherever a text id is translated.
void UseEnglishTexts();
bool IsScreensDemo(std::string_view name);
// False when the name is not a screen or the UI root cannot be built.
bool StartScreensDemo(std::string_view name);
}  // namespace ui
